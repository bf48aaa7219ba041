#pragma once
#include "platform/host.h"

namespace quandrel {

// No embedded browser yet: the app is told so and opens venue pages elsewhere.
class UnavailableWebView final : public WebViewHost {
public:
    [[nodiscard]] bool available() const override { return false; }
    QWidget* createView(const QString&, QWidget*) override { return nullptr; }
};

}  // namespace quandrel
