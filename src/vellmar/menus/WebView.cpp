/*
 * Shows a web page to the player, either through the platform or in a full-screen sheet drawn by
 * the game itself. A page is described by options (address, title, back label, colours); Open
 * compares the address with the bundled prefix to choose the way. Other addresses go out to the
 * platform, while bundled ones are turned into a text resource, formatted and handed to the
 * current view. Awake registers that view and builds the sheet hidden, so Open can show a bundled
 * page just while such a view exists. Show and Close then switch canvas, input and focus together,
 * and Update sizes and scrolls the open page.
 */
#include "vellmar/menus/WebView.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "vellmar/menus/CustomCursor.h"
#include "vellmar/menus/LanguageTable.h"
#include "vellmar/state/GameManager.h"

#include <algorithm>
#include <cstdlib>

#ifndef BRENVIK_WEBSITE_URL
// Used when neither the build defines this macro nor the environment gives an address.
#define BRENVIK_WEBSITE_URL "brenvik://pages"
#endif

namespace Vellmar {

namespace {

// Tall enough that the back button keeps clear of a phone's rounded top corners.
constexpr float topBarHeight = 200.0f;
// Build insets the text by this much on four sides and Update adds it back twice when it works out
// the page height, so both must use the same value.
constexpr float pageMargin = 70.0f;
constexpr float arrowScrollSpeed = 900.0f; // canvas units per second

// The page part of the address doubles as the title once its hyphens become spaces: "some-page"
// gives "some page".
std::string TitleOfPage(const std::string& page) {
    std::string title = page;
    std::replace(title.begin(), title.end(), '-', ' ');
    return title;
}

// Title, back label and address come from the same table entry, since PageUrl repeats this lookup.
// A language without an entry therefore gets English for all three.
WebViewOptions PageOptions(Vellmar::Language language, bool privacy) {
    const LanguageTable::Entry entry = LanguageTable::FindOrEnglish(language);
    WebViewOptions options;
    options.url = WebView::PageUrl(WebView::BaseUrl(), language, privacy);
    options.title = TitleOfPage(privacy ? entry.privacyPage : entry.termsPage);
    options.backButtonLabel = entry.backLabel;
    return options;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The page's first line is its heading; the rest is the text.
std::string FormatPage(const std::string& resource) {
    // For "Title\n\nText" the break is found at 5, the heading is "Title" and the rest starts as
    // "\nText". Without a line break, substr takes the whole resource as heading and the rest
    // stays empty.
    const std::size_t end = resource.find('\n');
    const std::string heading = resource.substr(0, end);
    std::string rest = end == std::string::npos ? std::string() : resource.substr(end + 1);
    // Drops the blank lines after the heading, because the return below puts its own fixed gap
    // there. A rest made of line breaks alone finds no other character and is erased completely.
    rest.erase(0, rest.find_first_not_of('\n') == std::string::npos ? rest.size() : rest.find_first_not_of('\n'));
    return "<size=64>" + heading + "</size>\n\n" + rest;
}

} // namespace

std::string WebView::BaseUrl() {
    // The environment goes before the built-in address and is read again on each call. A variable
    // that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv(baseUrlVariable); fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return BRENVIK_WEBSITE_URL;
}

std::string WebView::PageUrl(const std::string& base, Vellmar::Language language, bool privacy) {
    const LanguageTable::Entry entry = LanguageTable::FindOrEnglish(language);
    // The parts are joined without adding a separator, so the slashes have to come from the base
    // or the table entry.
    return base + entry.webFolder + (privacy ? entry.privacyPage : entry.termsPage);
}

WebViewOptions WebView::PrivacyPolicy(Vellmar::Language language) { return PageOptions(language, true); }

WebViewOptions WebView::TermsOfUse(Vellmar::Language language) { return PageOptions(language, false); }

WebViewOptions WebView::Website() {
    WebViewOptions options;
    // The address is the bare base, which matches no single page in BundledResource. If it is a
    // bundled address, Open shows both shipped pages one after the other.
    options.url = BaseUrl();
    options.title = websiteTitle;
    options.backButtonLabel = LanguageTable::FindOrEnglish(GameManager::Language()).backLabel;
    return options;
}

std::optional<std::string> WebView::BundledResource(const std::string& url) {
    const std::string base = bundledBaseUrl;
    if (!StartsWith(url, base)) {
        return std::nullopt;
    }
    // Works backwards by building the address of both pages for each listed language and comparing
    // whole strings, so a change in PageUrl is followed here by itself. A new language must join
    // this list, or its bundled pages are not recognised and Open falls back to the home text.
    for (const Vellmar::Language language :
         {Language::English, Language::Dutch, Language::French, Language::German, Language::Spanish}) {
        const std::string folder = "pages/" + std::string(LanguageName(language)) + "/";
        if (url == PageUrl(base, language, true)) {
            return folder + "privacy";
        }
        if (url == PageUrl(base, language, false)) {
            return folder + "terms";
        }
    }
    return std::nullopt;
}

void WebView::Open(const WebViewOptions& options) {
    const bool bundled = StartsWith(options.url, bundledBaseUrl);
    if (!bundled) {
        // The openExternal hook, when set, takes the place of the platform call. A failure is
        // logged and not reported to the caller.
        const bool opened = openExternal ? openExternal(options.url) : Engine::Platform::Backend().OpenUrl(options.url);
        if (!opened) {
            Engine::Log::Warning("the page " + options.url + " could not be opened");
        }
        return;
    }
    std::string body;
    if (const std::optional<std::string> resource = BundledResource(options.url)) {
        const std::optional<std::string> text = Engine::TextResources::Load(*resource);
        if (!text) {
            Engine::Log::Warning("the page " + *resource + " is missing");
        }
        // A missing resource still opens the sheet, with title and back button over an empty body.
        body = text ? FormatPage(*text) : std::string();
    } else {
        // The collection's own home: the two pages that ship with the game, in the player's language.
        const std::string folder = "pages/" + std::string(LanguageName(LanguageTable::FindOrEnglish(GameManager::Language()).language)) + "/";
        for (const char* page : {"privacy", "terms"}) {
            if (const std::optional<std::string> text = Engine::TextResources::Load(folder + page)) {
                // The gap goes in just before a second page, so if the first one fails to load the
                // text does not begin with blank lines.
                body += (body.empty() ? "" : "\n\n") + FormatPage(*text);
            }
        }
    }
    if (!current) {
        Engine::Log::Warning("no web view to show " + options.url);
        return;
    }
    current->Show(options, body);
}

Engine::Color WebView::ParseColor(const std::string& hex, Engine::Color fallback) {
    // Accepts a hash sign and six more characters, as in "#1D3D6B", which becomes 0x1D3D6B. Other
    // lengths, such as the short "#FFF", give the fallback.
    if (hex.size() != 7 || hex[0] != '#') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(hex.c_str() + 1, &end, 16);
    // strtoul stops at the first character it cannot read as hex, so an end before the seventh
    // character means a bad digit: "#12G456" stops at the G and gives the fallback.
    if (end != hex.c_str() + hex.size()) {
        return fallback;
    }
    return Engine::Color::Hex(static_cast<std::uint32_t>(value));
}

void WebView::Awake() {
    current = this;
    Build();
}

void WebView::OnDestroy() {
    // Clears the pointer just when it still refers to this view, so destroying an old view does
    // not unregister one that has since taken its place.
    if (current == this) {
        current.Reset();
    }
}

void WebView::Build() {
    using namespace Engine::UI;
    Canvas& sheetCanvas = Canvas::Create("WebViewCanvas", &Transform());
    // Over the menus, under the loading overlay and the message banner.
    sheetCanvas.renderMode = Engine::UI::Canvas::RenderMode::ScreenSpaceCamera;
    sheetCanvas.sortingOrder = 40;
    CanvasScaler& scaler = sheetCanvas.GameObject().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    canvas = &sheetCanvas;
    CanvasGroup& sheetGroup = sheetCanvas.GameObject().AddComponent<CanvasGroup>();
    group = &sheetGroup;

    RectTransform& background = RectTransform::Create("Sheet", &sheetCanvas.Transform());
    background.Stretch();
    background.GameObject().AddComponent<Image>();
    sheet = &background.GameObject();

    RectTransform& viewport = RectTransform::Create("Viewport", background);
    // The viewport starts below the top bar, and its mask cuts off page text that scrolls up
    // towards the bar.
    viewport.Stretch(0.0f, 0.0f, 0.0f, topBarHeight);
    viewport.GameObject().AddComponent<RectMask>();
    Image& catcher = viewport.GameObject().AddComponent<Image>();
    catcher.color = Engine::Color::Clear();
    RectTransform& page = RectTransform::Create("Page", viewport);
    // Anchored along the top edge with a top pivot, the page takes its width from the viewport and
    // its height from sizeDelta.y. anchoredPosition.y is then the scroll offset, 0 at the top and
    // growing downwards through the text. Update relies on this.
    page.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    page.pivot = {0.5f, 1.0f};
    // The height is a placeholder until Update measures the text.
    page.sizeDelta = {0.0f, 1000.0f};
    content = &page.GameObject();
    ScrollRect& scroll = viewport.GameObject().AddComponent<ScrollRect>();
    scroll.content = &page;
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.scrollSensitivity = 60.0f;

    RectTransform& bodyArea = RectTransform::Create("Body", page);
    bodyArea.Stretch(pageMargin, pageMargin, pageMargin, pageMargin);
    Text& body = bodyArea.GameObject().AddComponent<Text>();
    body.font = bodyFont;
    body.fontSize = 40.0f;
    body.lineSpacing = 1.25f;
    body.horizontal = Engine::TextSettings::Horizontal::Left;
    body.vertical = Engine::TextSettings::Vertical::Top;
    bodyText = &body;

    RectTransform& bar = RectTransform::Create("TopBar", background);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {0.0f, topBarHeight};
    Image& barImage = bar.GameObject().AddComponent<Image>();
    barImage.shadow = true;
    topBar = &bar.GameObject();

    RectTransform& titleArea = RectTransform::Create("Title", bar);
    // Beside the back button, not under it, however narrow the screen.
    titleArea.Stretch(440.0f, 8.0f, 24.0f, 8.0f);
    Text& title = titleArea.GameObject().AddComponent<Text>();
    title.font = titleFont;
    title.fontSize = 52.0f;
    title.autoSize = true;
    title.minFontSize = 52.0f * Text::shrinkFloor;
    title.maxFontSize = 52.0f;
    // A long page name takes two lines on a narrow screen.
    title.wrap = true;
    title.lineSpacing = 0.9f;
    titleText = &title;

    RectTransform& back = RectTransform::Create(backButtonName, bar);
    // Starts 44 in and is 380 wide, so it ends at 424, just short of the title's left inset of
    // 440. Change the two together.
    back.Pin({0.0f, 0.5f}, {44.0f, 0.0f}, {380.0f, 112.0f});
    Image& backImage = back.GameObject().AddComponent<Image>();
    backImage.cornerRadius = 58.0f;
    backImage.color = Engine::Color{1.0f, 1.0f, 1.0f, 0.14f};
    Button& backButton = back.GameObject().AddComponent<Button>();
    backButton.onClick.AddListener(*this, [this] { Close(); });
    backButton.scaleLook = true;
    back.GameObject().AddComponent<CustomCursor>().cursorTexture = handCursor;
    RectTransform& backLabel = RectTransform::Create("Label", back);
    backLabel.Stretch(20.0f, 0.0f, 20.0f, 0.0f);
    Text& label = backLabel.GameObject().AddComponent<Text>();
    label.font = titleFont;
    label.autoSize = true;
    label.minFontSize = 38.0f * Text::shrinkFloor;
    label.maxFontSize = 38.0f;
    label.wrap = false;
    backText = &label;

    // The sheet starts in the same state Close leaves it in: not drawn, and neither blocking nor
    // taking input meant for the menus below.
    sheetCanvas.SetEnabled(false);
    sheetGroup.blocksRaycasts = false;
    sheetGroup.interactable = false;
}

void WebView::Show(const WebViewOptions& options, const std::string& body) {
    shown = options;
    open = true;
    const Engine::Color text = ParseColor(options.textColor, Engine::Color::White());
    if (Engine::UI::Image* background = sheet ? sheet->GetComponent<Engine::UI::Image>() : nullptr) {
        background->color = ParseColor(options.backgroundColor, Engine::Color::Black());
    }
    if (Engine::UI::Image* bar = topBar ? topBar->GetComponent<Engine::UI::Image>() : nullptr) {
        bar->color = ParseColor(options.toolbarColor, Engine::Color::Black());
    }
    titleText->text = options.title;
    titleText->color = text;
    backText->text = "‹  " + options.backButtonLabel;
    backText->color = text;
    bodyText->text = body;
    bodyText->color = text.WithAlpha(0.92f);
    bodyText->font = bodyFont;
    titleText->font = titleFont;
    backText->font = titleFont;
    if (content) {
        // Back to the top, or the new page would open at the offset where the last one was left.
        Engine::UI::RectTransform::Of(*content).anchoredPosition = {};
    }
    canvas->SetEnabled(true);
    group->blocksRaycasts = true;
    group->interactable = true;
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) {
        // The old focus must be stored before the back button takes it, as Close hands it back.
        // The button is looked up by the name Build gave it.
        previousFocus = events->CurrentSelectedGameObject();
        events->SetSelectedGameObject(Engine::GameObject::Find(backButtonName));
    }
}

void WebView::Close() {
    // Without this check a second Close would move the focus back to a stale object while the
    // player is already elsewhere.
    if (!open) {
        return;
    }
    open = false;
    canvas->SetEnabled(false);
    group->blocksRaycasts = false;
    group->interactable = false;
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current()) {
        events->SetSelectedGameObject(previousFocus.Get());
    }
}

std::string WebView::ShownBody() const { return bodyText ? bodyText->text : std::string(); }

void WebView::Update() {
    if (!open || !content || !bodyText) {
        return;
    }
    // The page grows with its text, so the scroll area knows how far it may go.
    Engine::UI::RectTransform& page = Engine::UI::RectTransform::Of(*content);
    const float width = Engine::UI::RectTransform::Of(content->Transform().Parent()->GameObject()).Size().x;
    // The text wraps at the viewport width less both margins, at least 100 units. With a width of
    // 1920 it wraps at 1780, and a text 2000 high gives a page of 2140. Measuring each frame keeps
    // this right when the screen size changes.
    const float textHeight = bodyText->PreferredSize(std::max(width - 2.0f * pageMargin, 100.0f)).y;
    page.sizeDelta.y = textHeight + 2.0f * pageMargin;

    Engine::InputSystem* input = Engine::InputSystem::Current();
    const Engine::Keyboard* keyboard = input ? input->Devices().CurrentKeyboard() : nullptr;
    if (keyboard == nullptr) {
        return;
    }
    // Scaled by the frame time so that the speed does not depend on the frame rate: a frame of
    // 0.02 seconds moves 18 units.
    const float step = arrowScrollSpeed * Engine::Time::DeltaTime();
    if (keyboard->IsPressed(Engine::Key::Down)) {
        page.anchoredPosition.y += step;
    } else if (keyboard->IsPressed(Engine::Key::Up)) {
        page.anchoredPosition.y -= step;
    }
    const float viewport = Engine::UI::RectTransform::Of(content->Transform().Parent()->GameObject()).Size().y;
    // Stops at both ends of the text: a page of 2140 in a viewport of 880 scrolls from 0 to 1260.
    // The inner max keeps the upper bound from going below 0 for a page shorter than the viewport,
    // which std::clamp does not allow, so such a page stays at the top.
    page.anchoredPosition.y = std::clamp(page.anchoredPosition.y, 0.0f, std::max(0.0f, page.sizeDelta.y - viewport));
}

} // namespace Vellmar
