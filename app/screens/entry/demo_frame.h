#pragma once
// The frame of demo mode around the home: a dark bar that says the figures are made up,
// with the way out, above the home shell and above every screen opened over the home.
#include <QPointer>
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
    ~DemoFrame() override;
    [[nodiscard]] QWidget* child() const { return _child; }
    // The bar stands in the navigator's banner when there is a navigator (screens pushed over
    // the home are its pages, not the frame's), else at the top of the frame.
    [[nodiscard]] QWidget* bar() const { return _bar; }

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void retranslate();
    AppContext _ctx;
    QWidget* _child;
    QPointer<QWidget> _bar;
    TwoLineText* _text;
    KitButton* _exit;
    // The demo's hold on the preferences: what the home writes while it goes is dropped too.
    std::shared_ptr<const void> _demoHold;
};

}  // namespace quandrel
