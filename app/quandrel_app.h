#pragma once
#include <QWidget>

namespace quandrel {

class AppTheme;
class AuthGate;
class Navigator;

// The root view: follows the session's theme and language, and frames every screen with the
// outdoor filter, the update banner and the venue resume bar above the navigator's content.
class QuandrelApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThemeChangeMs = 200;

    explicit QuandrelApp(QWidget* parent = nullptr);
    ~QuandrelApp() override;

    [[nodiscard]] Navigator* navigator() const { return _navigator; }
    [[nodiscard]] AuthGate* gate() const { return _gate; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyTheme();
    void applyLanguage();
    Navigator* _navigator;
    AuthGate* _gate;
    const AppTheme* _appliedTheme = nullptr;
};

}  // namespace quandrel
