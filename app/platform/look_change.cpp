/*
 * Runs a callback on a later turn of the event loop when the owner widget gets a language or
 * palette change, using an event filter that the widget owns.
 */
#include "platform/look_change.h"

#include <QEvent>
#include <QTimer>

namespace quandrel {
namespace {

class LookChangeWatch final : public QObject {
public:
    LookChangeWatch(QWidget* owner, std::function<void()> redraw) : QObject(owner), _redraw(std::move(redraw)) {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The owner is the timer's context, so its deletion cancels the call.
        if (watched == parent() && (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange))
            QTimer::singleShot(0, parent(), _redraw);
        return false;
    }

private:
    std::function<void()> _redraw;
};

}  // namespace

void redrawOnLookChange(QWidget* owner, std::function<void()> redraw) { new LookChangeWatch(owner, std::move(redraw)); }

}  // namespace quandrel
