#pragma once
// The object frame: what an object panel shows (its figures, sections and actions) as a plain
// value, and the widget that draws it. Objects build a DeskObject and register their kind with
// the shell core; "section-pending" stands for a section whose object is not there yet.
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace quandrel {

struct ObjAct final {
    QString label;
    QString icon;
    std::function<void()> run;  // none: the action is shown disabled
    bool danger = false;
    QString key;
    QString hint;
    [[nodiscard]] bool enabled() const { return bool(run); }
};

struct ObjNote final {
    QString text;
    QRgb color = 0xFFA3B0C2;
    QString icon;
};

struct DeskObject final {
    QList<QPair<QString, QString>> figures;          // (label, value)
    QList<std::function<QWidget*()>> sections;       // views under the figures
    std::optional<ObjAct> primary;
    QList<ObjAct> more;
    QString title;
    std::function<void()> refresh;                   // none: nothing to refresh
    bool busy = false;
    QString kind;
};

// Draws one DeskObject; a new value replaces what is shown.
class DeskObjectView final : public QWidget {
    Q_OBJECT
public:
    explicit DeskObjectView(DeskObject object, QWidget* parent = nullptr);
    void setObject(DeskObject object);
    [[nodiscard]] const DeskObject& object() const { return _object; }

private:
    void rebuild();
    DeskObject _object;
    QWidget* _body = nullptr;
};

// A note section of an object.
[[nodiscard]] QWidget* objNoteView(const ObjNote& note, QWidget* parent = nullptr);

// The object of a section not yet shown as one, found by its kind: the conversation's own panel
// of a pending section.
class PendingSectionObject final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("section-pending");
    PendingSectionObject(QString sectionId, QString title, QWidget* parent = nullptr);
    [[nodiscard]] const QString& sectionId() const { return _sectionId; }
    [[nodiscard]] QWidget* panel() const { return _panel; }

private:
    QString _sectionId;
    QWidget* _panel = nullptr;
};

}  // namespace quandrel
