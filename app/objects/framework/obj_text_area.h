#pragma once
// A labelled multi-line input drawn as the objects' single-line fields are. Enter makes a new
// line; a bound on the characters kept (a paste past it keeps its first part whole); the box is
// `lines` lines tall, or grows from two lines up to `lines` with the text.
#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace quandrel {

struct ObjTextAreaSpec final {
    QString label;
    QString key;       // the editor's name
    int maxChars = 0;  // 0: no bound
    int lines = 4;
    bool grows = false;
};

class ObjTextArea final : public QWidget {
    Q_OBJECT
public:
    explicit ObjTextArea(ObjTextAreaSpec spec, QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* editor() const { return _edit; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void fitHeight();
    ObjTextAreaSpec _spec;
    QPlainTextEdit* _edit = nullptr;
};

}  // namespace quandrel
