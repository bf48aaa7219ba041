#pragma once
// The question templates panel: ready questions with blanks filled by chips, the user's pinned
// templates and the last questions asked. A bottom sheet on a handheld window, else a 440-wide
// popover under the dorudod mark, driven by keys as well as the pointer.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/desk/desk_template_catalogue.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class LiveFigures;

// The pinned template ids per user ("-" without one); kept at sign-out.
struct TemplatePins final {
    [[nodiscard]] static QString key(const std::optional<QString>& user);
    // The stored list; empty when nothing is stored or reading fails.
    [[nodiscard]] static QCoro::Task<QStringList> load(std::optional<QString> user);
    // Stores the list; a failure is ignored.
    static QCoro::Task<> save(std::optional<QString> user, QStringList pins);
};

// The ask history without blank entries, its first five; empty when nothing is stored.
[[nodiscard]] QCoro::Task<QStringList> recentQuestions(std::optional<QString> user);

// Where the popover stands on a screen (window) of the given size, given the mark's rectangle.
struct TemplatesPopoverPlace final {
    int left = 0;
    int top = 0;
    int maxHeight = 0;
};
[[nodiscard]] TemplatesPopoverPlace templatesPopoverPlace(QSize screen, std::optional<QRect> anchor);

class DeskTemplatesPanel final : public QWidget {
    Q_OBJECT
public:
    struct Section {
        QString name;
        QStringList items;  // template ids, or "recent:" + text
    };

    DeskTemplatesPanel(const LiveFigures* live, std::optional<QString> user, bool hasPlan, bool sheet,
                       QStringList recents, QStringList pins, QWidget* parent = nullptr);
    ~DeskTemplatesPanel() override;

    [[nodiscard]] bool isSheet() const { return _sheet; }
    // The offered catalogue, worked out anew at each call.
    [[nodiscard]] QList<DeskTemplate> templates() const;
    [[nodiscard]] QList<Section> sections();
    [[nodiscard]] QStringList flat();
    [[nodiscard]] int cursor() const { return _cursor; }
    [[nodiscard]] std::optional<QString> openTemplate() const { return _open; }
    [[nodiscard]] const QStringList& pins() const { return _pins; }
    [[nodiscard]] QMap<QString, QString> valuesOf(const QString& templateId);
    // The row's shown text without markup (tests, accessibility).
    [[nodiscard]] QString rowText(const QString& itemId);
    [[nodiscard]] bool asked() const { return _asked; }
    // The height that shows the head and every row.
    [[nodiscard]] int preferredHeight() const;
    // Called after each rebuild, so the holder can size the panel again.
    std::function<void()> onContentChanged;

    void press(const QString& itemId);
    void pin(const QString& templateId);
    void move(int step);
    // Closes without a choice (a tap outside, the holder's own dismissal).
    void dismiss();

Q_SIGNALS:
    // Once, with the question, or with none when closed without a choice.
    void finished(std::optional<QString> question);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void refreshHighlight();
    QWidget* makeRow(const QString& itemId, int index);
    QWidget* makeBlanks(const DeskTemplate& tpl);
    void ask(const QString& text);
    void close(std::optional<QString> result);
    void setValue(const QString& templateId, const QString& blank, const QString& value);
    void sumEdited(const QString& text);
    void refreshValues(const QString& templateId);
    bool handleKey(QKeyEvent* event);

    const LiveFigures* _live;
    std::optional<QString> _user;
    bool _hasPlan;
    bool _sheet;
    QStringList _recents;
    QStringList _pins;
    int _cursor = 0;
    std::optional<QString> _open;
    QMap<QString, QMap<QString, QString>> _values;
    QString _sum;
    bool _asked = false;
    bool _closed = false;

    QScrollArea* _scroll = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _listLayout = nullptr;
    QMap<QString, QWidget*> _rows;  // by item id
    QPointer<QLineEdit> _sumField;
    QMap<QString, QWidget*> _titles;  // a template row's title, by template id
    struct ShownChip {
        QString blank;
        QString value;
        QPointer<QWidget> button;
    };
    QList<ShownChip> _chips;  // of the open template
    QStringList _shownFlat;
};

// Opens the panel over the context's window and waits for the choice; none when closed without
// one or when the context went while the lists loaded. The anchor is in window coordinates.
[[nodiscard]] QCoro::Task<std::optional<QString>> showDeskTemplates(QPointer<QWidget> context,
                                                                    std::optional<QRect> anchor, bool hasPlan,
                                                                    const LiveFigures* live,
                                                                    std::optional<QString> user);

}  // namespace quandrel
