#pragma once
// The plain top-level window: sized for the monitor's DPI, its title bar following the
// system's app mode, one content view always filling it, and the option to end the event loop
// when it closes. Named after its Windows origin; it is a Qt widget on every platform.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class RunnerWindow : public QWidget {
    Q_OBJECT

public:
    RunnerWindow();
    ~RunnerWindow() override;

    // Creates the native window hidden with the title, origin and size in logical pixels
    // (96 DPI); true when it exists and onCreate succeeded.
    bool openWindow(const QString& title, QPoint origin, QSize size);
    [[nodiscard]] QRect clientRect() const { return rect(); }
    // Makes the view the content: a child filling the client area, holding the focus.
    void embedContent(QWidget* content);
    void setQuitWhenClosed(bool quit) { _quitWhenClosed = quit; }
    // Shows the window in its normal state; true when it was visible before.
    bool reveal();

Q_SIGNALS:
    void revealed();

protected:
    virtual bool onCreate() { return true; }
    // Tears the content down; derived windows call it from their destructor.
    virtual void onDestroy() {}
    [[nodiscard]] QWidget* content() const { return _content; }
    // Called when the system's fonts change (Windows tells the window; Qt does not).
    virtual void onSystemFontsChanged() {}

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitContent();

    bool _quitWhenClosed = false;
    QPointer<QWidget> _content;
};

}  // namespace quandrel
