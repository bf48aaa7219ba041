#pragma once
// The settings screen. Signed out it holds the theme, the language and the haptics switch;
// the server address shows with the server flag or for an operator.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/app_context.h"
#include "l10n/app_localizations.h"
#include "widgets/switch_row.h"

namespace quandrel {

class KitButton;
class TextField;
class ToneLabel;

// A one-choice selector of a few segments; the chosen one is filled.
class SegmentedChoice final : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        Text label;
        QString icon;
    };
    SegmentedChoice(std::vector<Segment> segments, std::function<void(int)> onChoose, QWidget* parent = nullptr);
    void setChosen(int index);
    [[nodiscard]] int chosen() const { return _chosen; }
    [[nodiscard]] QRect segmentRect(int index) const;
    // The window width decides whether icons (480) and the check mark (360) are drawn.
    [[nodiscard]] bool showsIcons() const;
    [[nodiscard]] bool showsCheck() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    std::vector<Segment> _segments;
    std::function<void(int)> _onChoose;
    int _chosen = 0;
};

class SettingsScreen final : public QWidget {
    Q_OBJECT
public:
    SettingsScreen(const AppContext& context, bool signedIn, bool showServer, QWidget* parent = nullptr);

    [[nodiscard]] bool signedIn() const { return _signedIn; }
    [[nodiscard]] bool showServer() const { return _showServer; }

private:
    AppContext _ctx;
    void redraw();
    QCoro::Task<> saveUrl();

    bool _signedIn;
    bool _showServer;
    QWidget* _serverBlock;
    TextField* _url;
    SegmentedChoice* _theme;
    SegmentedChoice* _language;
    SwitchRow* _haptics;
};

}  // namespace quandrel
