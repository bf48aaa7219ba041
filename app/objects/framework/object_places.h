#pragma once
// Where an object opens: a new entry of the conversation (through the nearest InlineHost's
// show-object service), else the full-screen page over the whole window, and the sheet in which
// an object shows a secondary panel.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <any>
#include <functional>

#include "shell/cards/object_lines.h"

namespace quandrel {

class InlineHost;

// True when the view lies inside a full-screen object page.
[[nodiscard]] bool objectFullScreenInside(const QWidget* view);

// The full-screen page: a back button ("К zirudorе  ·  Esc"), the title, and the content in a
// scroll, under a host that re-provides the opener's services (asking or showing another
// object closes the page first).
class ObjectFullScreen final : public QWidget {
    Q_OBJECT
public:
    ObjectFullScreen(QString title, InlineHost* host, std::function<void()> onBack, QWidget* child,
                     QWidget* parent = nullptr);
    [[nodiscard]] InlineHost* innerHost() const { return _inner; }
    void back();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    std::function<void()> _onBack;
    InlineHost* _inner = nullptr;
};

struct DeskObjectShow final {
    std::function<QWidget*()> builder;
    QColor colour;
    QString glyph;
    QString id;
    QString subtitle;
    QString title;
};

// Shows an object from an action: as a new conversation entry when a host offers it, else on
// the full-screen page (completing when the page has closed).
QCoro::Task<> showDeskObject(QWidget* context, DeskObjectShow show);

// An object opened by its kind: the panel registered for it (else its section's page), shown
// with the id, sign, accent and texts of its conversation line and handed the line's arguments.
struct KindShow final {
    QString kind;
    QString section;
    QString glyph;
    QRgb colour = 0;
    QString title;
    QString subtitle;
    std::any record = {};
    QVariantMap args = {};
};
QCoro::Task<> showObjectOfKind(QWidget* context, KindShow show);
// Reopens a scope's object, a new instance, on the full-screen page; completes when it closes.
QCoro::Task<> openObjectFull(QWidget* context, ObjectScopeInfo scope);
// Pushes the full-screen page around the view; completes when the page has closed.
QCoro::Task<> openObjectFullScreen(QWidget* context, QWidget* view, QString title);
// A modal sheet with a title, a close mark and the body the builder makes; gives what the sheet
// closed with (none by the mark or outside). The body closes it through `finishObjectSheet`.
QCoro::Task<QVariant> showObjectSheet(QWidget* context, std::function<QWidget*()> builder, QString title);
// Closes the object sheet holding the view with the value.
void finishObjectSheet(QWidget* inside, const QVariant& value);

}  // namespace quandrel
