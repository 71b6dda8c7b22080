/*
 * Checks which address, title, labels and colours the web view gives for the privacy and terms
 * pages, and where the menu then shows them. The plain tests call WebView's static functions
 * directly, while the fixture tests write a save, boot to the menu, act through the title screen
 * and read the result from WebView::current or externalUrls. The base address decides the route:
 * the bundled base opens pages inside the game, another base goes to the browser. That base comes
 * from an environment variable shared by the whole process, so a test that sets it unsets it
 * again.
 */
#include "MenuFixture.h"

#include "vellmar/menus/LanguageTable.h"

#include <cstdlib>

namespace MenuTest {
namespace {

using Vellmar::Language;
using Vellmar::WebView;

// The last row casts 3 to Language, a number the language table has no entry for, and expects the
// English pages and label. The expected addresses are only the part after the base, so the rows
// hold for whichever base is in force.
TEST(WebPages, AddressesTitlesAndBackLabelsPerLanguage) {
    const std::string base = WebView::BaseUrl();
    const struct {
        Language language;
        const char* privacyUrl;
        const char* privacyTitle;
        const char* termsUrl;
        const char* termsTitle;
        // One column serves both pages, because the back label depends on the language alone.
        const char* back;
    } cases[] = {
        {Language::Dutch, "/nl/privacybeleid", "privacybeleid", "/nl/voorwaarden", "voorwaarden", "Terug naar Brenvik"},
        {Language::English, "/en/privacy-policy", "privacy policy", "/en/terms-and-conditions", "terms and conditions",
         "Back to Brenvik"},
        {Language::French, "/fr/politique-de-confidentialite", "politique de confidentialite", "/fr/termes-et-conditions",
         "termes et conditions", "Retour à Brenvik"},
        {Language::German, "/de/datenschutz-bestimmungen", "datenschutz bestimmungen", "/de/geschaftsbedingungen",
         "geschaftsbedingungen", "Zurück zu Brenvik"},
        {Language::Spanish, "/es/politica-de-privacidad", "politica de privacidad", "/es/terminos-y-condiciones",
         "terminos y condiciones", "Volver a Brenvik"},
        {static_cast<Language>(3), "/en/privacy-policy", "privacy policy", "/en/terms-and-conditions",
         "terms and conditions", "Back to Brenvik"},
    };
    for (const auto& c : cases) {
        const Vellmar::WebViewOptions privacy = WebView::PrivacyPolicy(c.language);
        EXPECT_EQ(privacy.url, base + c.privacyUrl);
        EXPECT_EQ(privacy.title, c.privacyTitle);
        EXPECT_EQ(privacy.backButtonLabel, c.back);
        EXPECT_EQ(privacy.toolbarColor, "#0F1C3F");
        EXPECT_EQ(privacy.textColor, "#FFFFFF");
        EXPECT_EQ(privacy.backgroundColor, "#070C1B");
        EXPECT_EQ(privacy.loadingIndicatorColor, "#0F38A6");
        const Vellmar::WebViewOptions terms = WebView::TermsOfUse(c.language);
        EXPECT_EQ(terms.url, base + c.termsUrl);
        EXPECT_EQ(terms.title, c.termsTitle);
        EXPECT_EQ(terms.backButtonLabel, c.back);
    }
}

TEST(WebPages, BundledAddressesNameTheShippedPages) {
    // The language segment and the page name in the address together pick the resource: nl with
    // privacybeleid becomes pages/Dutch/privacy.
    EXPECT_EQ(WebView::BundledResource("brenvik://pages/nl/privacybeleid"), "pages/Dutch/privacy");
    EXPECT_EQ(WebView::BundledResource("brenvik://pages/es/terminos-y-condiciones"), "pages/Spanish/terms");
    // The page name has to be the one of that language, which for Dutch is voorwaarden, so an
    // English word under nl finds nothing.
    EXPECT_EQ(WebView::BundledResource("brenvik://pages/nl/terms"), std::nullopt);
    EXPECT_EQ(WebView::BundledResource("https://example.org/nl/privacybeleid"), std::nullopt);
    // Every page the menu can ask for ships with the game.
    Engine::TextResources::SetRoots({BRENVIK_DATA_DIR});
    for (const Language language : {Language::Dutch, Language::English, Language::French, Language::German, Language::Spanish}) {
        for (const bool privacy : {true, false}) {
            // The address built by PageUrl is fed straight back to BundledResource, so the two
            // must agree on the page names for all ten pairs of language and page.
            const auto resource = WebView::BundledResource(WebView::PageUrl(WebView::bundledBaseUrl, language, privacy));
            ASSERT_TRUE(resource.has_value());
            EXPECT_TRUE(Engine::TextResources::Load(*resource).has_value()) << *resource;
        }
    }
    // The roots are static and outlive the test, so they are emptied again.
    Engine::TextResources::SetRoots({});
}

TEST(WebPages, TheEnvironmentChoosesTheBase) {
    ::setenv(WebView::baseUrlVariable, "https://pages.example", 1);
    // The variable is read at the time of the call: the same function gives the new base here and
    // the bundled one once the variable is unset.
    EXPECT_EQ(WebView::BaseUrl(), "https://pages.example");
    EXPECT_EQ(WebView::PrivacyPolicy(Language::Dutch).url, "https://pages.example/nl/privacybeleid");
    ::unsetenv(WebView::baseUrlVariable);
    EXPECT_EQ(WebView::BaseUrl(), WebView::bundledBaseUrl);
}

TEST(WebPages, ColoursAreRead) {
    // White is the fallback. It comes back when the leading # is missing or a character is no hex
    // digit, such as the G below.
    EXPECT_EQ(WebView::ParseColor("#0F1C3F", Engine::Color::White()), Engine::Color::Hex(0x0F1C3F));
    EXPECT_EQ(WebView::ParseColor("0F1C3F", Engine::Color::White()), Engine::Color::White());
    EXPECT_EQ(WebView::ParseColor("#0F1C3G", Engine::Color::White()), Engine::Color::White());
}

TEST_F(MenuTest, DutchPrivacyOpensInsideTheGame) {
    // The language is taken from the save, so the save has to be there before the menu boots.
    WriteSave({.language = Language::Dutch});
    BootToMenu();
    Title()->ShowPrivacyPolicy();
    const WebView& view = *WebView::current;
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.Shown().url, "brenvik://pages/nl/privacybeleid");
    EXPECT_EQ(view.Shown().title, "privacybeleid");
    EXPECT_EQ(view.Shown().backButtonLabel, "Terug naar Brenvik");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the body begins with the heading.
    EXPECT_EQ(view.ShownBody().rfind("<size=64>Privacybeleid</size>", 0), 0u);
    EXPECT_TRUE(externalUrls.empty());
    // Its back button closes it.
    Engine::GameObject::Find(WebView::backButtonName)->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(WebView::current->IsOpen());
}

TEST_F(MenuTest, OtherBasesOpenInTheBrowser) {
    ::setenv(WebView::baseUrlVariable, "https://pages.example", 1);
    WriteSave({.language = Language::German});
    BootToMenu();
    Title()->ShowTermsOfUse();
    Title()->GoToWebsite();
    ::unsetenv(WebView::baseUrlVariable);
    // The list keeps the order of the calls. The website is the base itself, with no language or
    // page added.
    EXPECT_EQ(externalUrls, (std::vector<std::string>{"https://pages.example/de/geschaftsbedingungen", "https://pages.example"}));
    EXPECT_FALSE(WebView::current->IsOpen());
}

TEST_F(MenuTest, WebsiteOnTheBundledBaseShowsTheShippedPages) {
    WriteSave({.language = Language::French});
    BootToMenu();
    Title()->GoToWebsite();
    ASSERT_TRUE(WebView::current->IsOpen());
    EXPECT_EQ(WebView::current->Shown().title, "Brenvik");
    EXPECT_EQ(WebView::current->Shown().backButtonLabel, "Retour à Brenvik");
    // A heading after a blank line cannot be the first one in the body, so the view holds more
    // than a single section.
    EXPECT_NE(WebView::current->ShownBody().find("\n\n<size=64>"), std::string::npos);
}

TEST(LanguageTable, CycleVisitsEveryLanguageOnce) {
    Language language = Language::English;
    std::vector<Language> seen;
    for (int i = 0; i < 5; ++i) {
        // Next gives an optional, empty for an unknown language. Starting from English, five steps
        // must pass the other four and come back to English.
        language = *Vellmar::LanguageTable::Next(language);
        seen.push_back(language);
    }
    EXPECT_EQ(seen, (std::vector<Language>{Language::Dutch, Language::French, Language::German, Language::Spanish,
                                           Language::English}));
    EXPECT_FALSE(Vellmar::LanguageTable::Next(static_cast<Language>(3)).has_value());
}

} // namespace
} // namespace MenuTest
