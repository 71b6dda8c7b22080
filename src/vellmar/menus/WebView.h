#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "vellmar/menus/WebViewOptions.h"
#include "vellmar/state/Language.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Font;
class Texture;
namespace UI {
class Canvas;
class CanvasGroup;
class Text;
} // namespace UI
} // namespace Engine

namespace Vellmar {

// The collection's web pages. Addresses are made from one base address, the language's folder
// and a fixed page name. When the base names the pages that ship with the game (the default),
// the page opens inside the game: a full-screen sheet with a top bar in the given colours, the
// title, a back button and the text in a scroll area. Any other base opens in the system's
// browser.
class WebView : public Engine::Behaviour {
public:
    // The pages shipped in data/pages/<Language>/.
    static constexpr const char* bundledBaseUrl = "brenvik://pages";
    // Overrides the base address chosen when the game was built.
    static constexpr const char* baseUrlVariable = "BRENVIK_WEBSITE_URL";
    static constexpr const char* websiteTitle = "Brenvik";

    static inline Engine::Handle<WebView> current;

    // Opens a page in the system's browser; true when the platform took it. Replaced in tests.
    static inline std::function<bool(const std::string& url)> openExternal;

    std::shared_ptr<Engine::Font> titleFont;
    std::shared_ptr<Engine::Font> bodyFont;
    // The hand shown over the back button.
    std::shared_ptr<Engine::Texture> handCursor;
    // The back button's object name, so scripts can press it.
    static constexpr const char* backButtonName = "CloseWebView";

    // The environment's value, else the build's, else the bundled pages.
    static std::string BaseUrl();
    static std::string PageUrl(const std::string& base, Vellmar::Language language, bool privacy);
    static WebViewOptions PrivacyPolicy(Vellmar::Language language);
    static WebViewOptions TermsOfUse(Vellmar::Language language);
    static WebViewOptions Website();

    // The text resource of a bundled page ("pages/Dutch/privacy"); nothing for other addresses.
    static std::optional<std::string> BundledResource(const std::string& url);

    // Inside the game for bundled pages (through the live web view), else the system browser.
    static void Open(const WebViewOptions& options);

    void Show(const WebViewOptions& options, const std::string& body);
    void Close();
    bool IsOpen() const { return open; }
    const WebViewOptions& Shown() const { return shown; }
    std::string ShownBody() const;

    static Engine::Color ParseColor(const std::string& hex, Engine::Color fallback);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();

    WebViewOptions shown;
    bool open = false;
    Engine::Handle<Engine::UI::Canvas> canvas;
    Engine::Handle<Engine::UI::CanvasGroup> group;
    Engine::Handle<Engine::GameObject> topBar;
    Engine::Handle<Engine::GameObject> sheet;
    Engine::Handle<Engine::UI::Text> titleText;
    Engine::Handle<Engine::UI::Text> backText;
    Engine::Handle<Engine::UI::Text> bodyText;
    Engine::Handle<Engine::GameObject> content;
    Engine::Handle<Engine::GameObject> previousFocus;
};

} // namespace Vellmar
