#pragma once

#include <string>

namespace Vellmar {

// What the platform's in-app web view is asked to show: the page and how its top bar looks.
// Colours are "#RRGGBB".
struct WebViewOptions {
    std::string url;
    std::string title;
    std::string backButtonLabel;
    std::string toolbarColor = "#0F1C3F";
    std::string textColor = "#FFFFFF";
    std::string backgroundColor = "#070C1B";
    std::string loadingIndicatorColor = "#0F38A6";

    bool operator==(const WebViewOptions&) const = default;
};

} // namespace Vellmar
