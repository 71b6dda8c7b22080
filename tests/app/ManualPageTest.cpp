/*
 * Renders the game's help as a roff manual page and checks the result as plain text. GamePage
 * feeds the help's own strings into ManualPage::Render, so the page is compared with what the game
 * really prints. One test walks the help line by line and rebuilds the markup it expects, another
 * checks the order of the sections, and the last pins the escaping those expectations are built
 * with.
 */
#include "app/GameHelp.h"
#include "app/ManualPage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

ManualPage::Page GamePage() {
    return {GameHelp::program, 6, "1.2.3", GameHelp::summary, GameHelp::Description(), GameHelp::Text()};
}

TEST(GameHelp, NamesEveryFlagTheGameReads) {
    const std::string help = GameHelp::Text();
    for (const char* flag : {"--data-dir", "--window", "--fullscreen", "--headless", "--frames", "--screenshot",
                             "--script", "--record", "--level", "--puzzle", "--daily", "--seed", "--dev", "--demo", "--version", "--help",
                             "BRENVIK_DATA", "Brenvik.gz", "Ponds.json"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The range is spelled out, so a change of it in the help has to be made here too.
    EXPECT_NE(help.find("--level N          open level N (0 to 59)"), std::string::npos) << help;
}

// Every entry of the help is a tagged paragraph of the page and every other line is there as
// text: nothing the help says is lost on the way.
TEST(ManualPage, HoldsEveryLineOfTheHelp) {
    const std::string page = ManualPage::Render(GamePage());
    std::istringstream help(GameHelp::Text());
    std::string line;
    int entries = 0;
    while (std::getline(help, line)) {
        if (line.empty() || line.back() == ':' || line.rfind("Usage: ", 0) == 0) {
            continue;
        }
        // Searching from column 2 skips the indent, so gap is where the spaces after the term
        // begin. For "--level N" behind its indent, gap is 11, and the tag expected has --level in
        // bold and N in italics.
        const std::size_t gap = line.find("  ", 2);
        if (line.rfind("  ", 0) == 0 && gap != std::string::npos) {
            const std::string term = line.substr(2, gap - 2);
            const std::string text = line.substr(line.find_first_not_of(' ', gap));
            const std::size_t space = term.find(' ');
            const std::string tag = space == std::string::npos
                                        ? "\\fB" + ManualPage::Escape(term) + "\\fR"
                                        : "\\fB" + ManualPage::Escape(term.substr(0, space)) + "\\fR \\fI" +
                                              ManualPage::Escape(term.substr(space + 1)) + "\\fR";
            EXPECT_NE(page.find(".TP\n" + tag + "\n" + ManualPage::Escape(text) + "\n"), std::string::npos) << line;
            ++entries;
        } else {
            // Two characters of indent are cut off, so a line that is no entry must be indented by
            // two to be found.
            EXPECT_NE(page.find("\n" + ManualPage::Escape(line.substr(2)) + "\n"), std::string::npos) << line;
        }
    }
    // Keeps the loop from passing without having compared entries, should the help's layout
    // change.
    EXPECT_GT(entries, 15);
}

TEST(ManualPage, HasTheSectionsOfAManualPageInOrder) {
    const std::string page = ManualPage::Render(GamePage());
    std::size_t last = 0;
    for (const char* part : {".TH BRENVIK 6 \"\" \"brenvik 1.2.3\" \"Games\"\n", ".SH NAME\nbrenvik \\- a calm hexagonal",
                             ".SH SYNOPSIS\n\\fBbrenvik\\fR [options]\n", ".SH DESCRIPTION\n.PP\nBrenvik is a calm",
                             ".SH OPTIONS\n", ".SH SCRIPT COMMANDS\nOne a line, '#' starts a comment;",
                             ".SH ENVIRONMENT\n", ".SH FILES\n", ".SH EXAMPLES\n.PP\n.nf\nbrenvik\n"}) {
        const std::size_t at = page.find(part);
        ASSERT_NE(at, std::string::npos) << part << "\n" << page;
        // The search starts at the top of the page, so a part standing too early gives a position
        // below the last one.
        EXPECT_GE(at, last) << part;
        last = at;
    }
    EXPECT_EQ(page.back(), '\n');
    EXPECT_EQ(page.find(".nf\n.nf"), std::string::npos) << "literal blocks do not nest";
}

TEST(ManualPage, EscapesWhatRoffWouldTakeAsMarkup) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A dot or quote at the start of a line would begin a roff request, so a mark that prints
    // nothing goes before it; further in, both are ordinary text.
    const Case cases[] = {
        {"plain words", "plain words"},
        {"--level N", "\\-\\-level N"},
        {"a\\b", "a\\eb"},
        {".starts with a dot", "\\&.starts with a dot"},
        {"'starts with a quote", "\\&'starts with a quote"},
        {"mid.dle 'quote'", "mid.dle 'quote'"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManualPage::Escape(c.text), c.escaped) << c.text;
    }
}

} // namespace
