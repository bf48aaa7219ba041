#pragma once
// The frame of demo mode around the home: a dark bar that says the figures are made up,
// with the way out, above the home shell.
#include <QWidget>
#include <memory>

#include "platform/app_context.h"

namespace quandrel {

class KitButton;

// A text of at most two lines, the second cut with an ellipsis.
class TwoLineText final : public QWidget {
    Q_OBJECT
public:
    explicit TwoLineText(QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] const QString& text() const { return _text; }
    // The lines as drawn at the current width.
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QStringList linesFor(int width) const;
    QString _text;
};

class DemoFrame final : public QWidget {
    Q_OBJECT
public:
    DemoFrame(const AppContext& context, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }
    [[nodiscard]] QWidget* bar() const { return _bar; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    AppContext _ctx;
    QWidget* _child;
    QWidget* _bar;
    TwoLineText* _text;
    KitButton* _exit;
    // The demo's hold on the preferences: what the home writes while it goes is dropped too.
    std::shared_ptr<const void> _demoHold;
};

}  // namespace quandrel
