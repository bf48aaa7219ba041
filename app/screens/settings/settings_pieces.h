#pragma once
// What the settings page's blocks share: the block frame that follows the language and the
// theme, small headings and notes, the error line and the "set" line with its check mark.
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"
#include "widgets/kit/switch_row.h"

class QVBoxLayout;

namespace quandrel {

class ApiClient;
class KitButton;
enum class ButtonKind;

// A block of the settings page. Its state is its own; refresh() shows it, and runs again when
// the language or the look changes.
class SettingsBlock : public QWidget {
    Q_OBJECT
public:
    explicit SettingsBlock(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] static QLabel* heading(Text text);
    [[nodiscard]] static QLabel* note(Text text);
    // Outside text in the soft red of failures; hidden while empty.
    [[nodiscard]] static QLabel* errorLine(const char* name);
    static void showError(QLabel* line, const std::optional<QString>& text);

Q_SIGNALS:
    // The block's state changed (a load landed, a request started or ended).
    void stateChanged();

protected:
    virtual void refresh() = 0;
    // A request whose failure leaves the block as it was, without a word: true when it went
    // through. The block's going is let through.
    QCoro::Task<bool> wentThrough(QCoro::Task<> call);
    // Shows the state and tells the page.
    void changed();
    [[nodiscard]] std::shared_ptr<ApiClient> api() const;
    [[nodiscard]] QVBoxLayout* column() const { return _column; }
    [[nodiscard]] const AppContext& context() const { return _ctx; }
    // A named button of the block that starts one of its actions.
    [[nodiscard]] KitButton* actionButton(ButtonKind kind, Text text, const char* name, std::function<void()> run);
    // Buttons side by side from the left, added to the block's column.
    void addActionRow(std::initializer_list<KitButton*> buttons);

private:
    AppContext _ctx;
    QVBoxLayout* _column;
};

// A check mark in a circle (or another icon) before a line of text.
class StatusLine final : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void show(const QString& icon, QRgb iconTone, bool iconMuted, const QString& text);
    [[nodiscard]] QString text() const { return _text->text(); }

private:
    QLabel* _icon;
    QLabel* _text;
};

// A tile that opens a page: an icon, a title, a line under it and a chevron, lit on hover.
class SettingsLinkTile final : public QWidget {
    Q_OBJECT
public:
    SettingsLinkTile(const QString& icon, Text title, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSubtitle(Text subtitle);
    [[nodiscard]] QString subtitle() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();
    Text _title;
    Text _subtitleText{"", ""};
    std::function<void()> _onTap;
    QLabel* _titleLabel;
    QLabel* _subtitle;
};

}  // namespace quandrel
