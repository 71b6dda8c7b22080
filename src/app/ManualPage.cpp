/*
 * Converts help text to roff in one pass over its lines. Render writes the title and name, then
 * sorts each line: usage, blank, heading, or anything else, which goes to Writer. Render and
 * Writer append to the same stream, so the order of the calls is the order of the page. The one
 * state Writer carries between lines is whether a literal block is open, and that block has to be
 * closed before other markup follows. Text from the help passes through Escape on its way out,
 * apart from section titles.
 */
#include "app/ManualPage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {

// The two halves of a help entry, still unescaped; SplitEntry fills it only when it returns true.
struct Entry {
    std::string term;
    std::string text;
};

// "  TERM  TEXT": two spaces, a term without a double space, at least two spaces, the text.
bool SplitEntry(const std::string& line, Entry& entry) {
    // Exactly two spaces of indent are accepted; a third marks a deeper line, which is not an
    // entry.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') {
        return false;
    }
    // The search starts after the indent, or it would find the indent itself.
    const std::size_t gap = line.find("  ", 2);
    if (gap == std::string::npos) {
        return false;
    }
    const std::size_t text = line.find_first_not_of(' ', gap);
    if (text == std::string::npos) {
        return false;
    }
    // "  --level N  open level" has its gap at 11, so the term is the nine characters "--level N"
    // and the text "open level".
    entry = {line.substr(2, gap - 2), line.substr(text)};
    return true;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes beyond ASCII have where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A term's first word is what is typed; the rest names its value.
std::string Term(const std::string& term) {
    // "--level N" becomes a bold --level and an italic N; a term without a space is bold
    // throughout.
    const std::size_t space = term.find(' ');
    if (space == std::string::npos) {
        return "\\fB" + ManualPage::Escape(term) + "\\fR";
    }
    return "\\fB" + ManualPage::Escape(term.substr(0, space)) + "\\fR \\fI" + ManualPage::Escape(term.substr(space + 1)) +
           "\\fR";
}

// Writes the body of the page and keeps track of the open literal block. It holds a reference to
// the stream, which must outlive it.
class Writer {
public:
    explicit Writer(std::ostringstream& out) : out(out) {}

    void Heading(const std::string& line) {
        EndLiteral();
        // "Script commands, one a line, ...:" is a heading and a sentence.
        const std::string body = line.substr(0, line.size() - 1);
        // "Script commands, one a line:" gives the title SCRIPT COMMANDS and the sentence "One a
        // line." below it. Without a comma, substr up to npos takes the whole body.
        const std::size_t comma = body.find(',');
        out << ".SH " << Upper(body.substr(0, comma)) << "\n";
        if (comma != std::string::npos) {
            std::string rest = body.substr(comma + 1);
            rest.erase(0, rest.find_first_not_of(' '));
            rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
            out << Sentence(rest) << "\n";
        }
    }

    void Line(const std::string& line) {
        Entry entry;
        if (SplitEntry(line, entry)) {
            EndLiteral();
            out << ".TP\n" << Term(entry.term) << "\n" << ManualPage::Escape(entry.text) << "\n";
            return;
        }
        // Consecutive literal lines share one block, so .nf is written for the first of them
        // alone.
        if (!literal) {
            out << ".PP\n.nf\n";
            literal = true;
        }
        // The indent is dropped; a line of nothing but spaces becomes an empty one.
        const std::size_t start = line.find_first_not_of(' ');
        out << ManualPage::Escape(start == std::string::npos ? std::string() : line.substr(start)) << "\n";
    }

    void EndLiteral() {
        // Does nothing when no block is open, so callers need not check first.
        if (literal) {
            out << ".fi\n";
            literal = false;
        }
    }

private:
    static std::string Sentence(const std::string& text) {
        std::string escaped = ManualPage::Escape(text);
        return escaped.back() == '.' ? escaped : escaped + ".";
    }

    std::ostringstream& out;
    bool literal = false;
};

} // namespace

// Builds a new string in one pass, so the backslashes it adds are not escaped again. It must be
// applied once to plain text, before markup such as \fB is put around it.
std::string ManualPage::Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // roff takes a line that begins with a dot or a quote as a request. The zero-width \& in front
    // makes it text.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string ManualPage::Render(const Page& page) {
    std::ostringstream out;
    const std::string upper = Upper(page.name);
    out << ".\\\" Generated from " << page.name << " --help at build time; edit the help, not this file.\n"
        << ".TH " << upper << " " << page.section << " \"\" \"" << Escape(page.name + " " + page.version) << "\" \"Games\"\n"
        << ".SH NAME\n" << Escape(page.name) << " \\- " << Escape(page.summary) << "\n";

    std::istringstream help(page.help);
    std::string line;
    Writer writer(out);
    bool description = false;
    while (std::getline(help, line)) {
        if (line.rfind("Usage: ", 0) == 0) {
            // Skips the seven characters of "Usage: ". The program's name is set bold, its
            // arguments plain.
            std::string usage = line.substr(7);
            const std::size_t space = usage.find(' ');
            out << ".SH SYNOPSIS\n\\fB" << Escape(usage.substr(0, space)) << "\\fR";
            if (space != std::string::npos) {
                out << " " << Escape(usage.substr(space + 1));
            }
            out << "\n";
            continue;
        }
        if (line.empty()) {
            writer.EndLiteral();
            continue;
        }
        // The blank-line test above makes back() and front() valid here. An indented line that
        // ends in a colon is not a heading.
        if (line.back() == ':' && line.front() != ' ') {
            if (!description) {
                // The description goes between the synopsis and the first section of the help.
                out << ".SH DESCRIPTION\n";
                std::istringstream paragraphs(page.description);
                std::string paragraph;
                while (std::getline(paragraphs, paragraph)) {
                    out << ".PP\n" << Escape(paragraph) << "\n";
                }
                description = true;
            }
            writer.Heading(line);
            continue;
        }
        writer.Line(line);
    }
    // The help may end inside a literal block, with no blank line after it to close it.
    writer.EndLiteral();
    return out.str();
}
