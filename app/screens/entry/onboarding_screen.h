#pragma once
// The first-run slides: five slides introducing the service, shown once per installation.
// Skipping or finishing stores "onboarding_seen" and closes the screen.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"

class QLabel;
class QVariantAnimation;

namespace quandrel {

class KitButton;

// One slide: icon, title and body; the welcome slide names the market's address in its body.
struct OnboardingPage {
    QString icon;
    Text title;
    Text body;
    std::optional<Text> bodyAfter;  // set: the body is two halves with the market's address between
    [[nodiscard]] QString bodyText() const;
};

// The slides, which the user can also drag from one to the next. The index changes when a
// slide comes to rest.
class SlideStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMoveMs = 300;

    explicit SlideStrip(QWidget* parent = nullptr);
    void addSlide(QWidget* slide);
    [[nodiscard]] int count() const { return int(_slides.size()); }
    [[nodiscard]] int index() const { return _index; }
    // Where the strip stands, in slides (0 the first, fractional while moving).
    [[nodiscard]] qreal position() const { return _position; }
    [[nodiscard]] bool moving() const;
    void animateTo(int index);
    // Tests shorten the move.
    void setMoveDuration(int ms);

Q_SIGNALS:
    void indexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setPosition(qreal position);
    void place();
    void cameToRest();

    std::vector<QWidget*> _slides;
    QVariantAnimation* _move;
    qreal _position = 0;
    int _index = 0;
    bool _dragging = false;
    qreal _dragStartX = 0;
    qreal _dragStartPosition = 0;
};

// A row of dots, one per slide: the current one wide and in the accent colour.
class PageDots final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChangeMs = 200;

    explicit PageDots(int count, QWidget* parent = nullptr);
    void setCurrent(int index);
    [[nodiscard]] int current() const { return _current; }
    void setChangeDuration(int ms);
    // The dot's drawn width now (tests read the settled widths).
    [[nodiscard]] qreal dotWidth(int index) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _count;
    int _current = 0;
    int _previous = 0;
    qreal _progress = 1;
    QVariantAnimation* _change;
};

class OnboardingScreen final : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] static const std::vector<OnboardingPage>& pages();
    [[nodiscard]] int index() const;
    [[nodiscard]] SlideStrip* strip() const { return _strip; }
    [[nodiscard]] PageDots* dots() const { return _dots; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void next();
    void finish();
    QCoro::Task<> storeAndClose();
    void retranslate();
    void slideShown(int index);

    QWidget* _body;
    QWidget* _column;
    KitButton* _skip;
    SlideStrip* _strip;
    PageDots* _dots;
    KitButton* _next;
    std::vector<QLabel*> _titles;
    std::vector<QLabel*> _texts;
    bool _finishing = false;
};

}  // namespace quandrel
