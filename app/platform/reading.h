#pragma once
// How a new panel reads and shows its figures (copy objects/settings/blacklist_object.cpp):
//   1. a member `Reading<T> _read{this, source}`: `TradeCache::source` (key and age), `objectRead`, `clientRead` or a ReadSource;
//   2. the constructor makes the frame once, sets `_read.onShow = [this] { render(); }`, startAtFirstShow([start]);
//   3. render() fills the parts from value(), busy() and failure(); lists (and a body of its own, `objectKeptBody`) are a
//      KeptColumn (widgets/kit/kept_column.h) that makes anew only the parts whose look changed; a change of kind is `replaceBody`;
//   4. a refresh is `launch(_read.read(true))`, a new period `_read.choose(…)`, a post awaits `tiedTo(this, …)`;
//   5. the request asked last wins and a read whose owner went ends quietly: keep no busy, failure,
//      generation or first-show field, and no QPointer guard of your own.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/launcher.h"
#include "platform/tied_to.h"

namespace quandrel {

// Where an answer comes from: what is kept of it now (whatever its age), and the read itself.
template <class T>
struct ReadSource {
    std::function<std::optional<T>()> peek;
    std::function<QCoro::Task<T>(bool force)> get;
};

// The piece's life inside its owner: a child of the owner that the piece deletes with itself, so
// a read is ended when either goes; it also sees the owner's first show.
class ReadingLife final : public QObject {
    Q_OBJECT
public:
    explicit ReadingLife(QObject* owner) : QObject(owner) {}
    // Calls `first` once, at the owner's first show (at once when it is shown already).
    void atFirstShow(std::function<void()> first);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> _first;
};

// Where a whole rebuild stays (the kind of answer changed): `next` takes `body`'s place in the
// owner's layout; the old body leaves the screen at once and is deleted later.
void replaceBody(QWidget* owner, QWidget*& body, QWidget* next);

template <class T>
class Reading final {
public:
    explicit Reading(QObject* owner, ReadSource<T> source = {}) : _life(new ReadingLife(owner)) {
        setSource(std::move(source));
    }
    ~Reading() { delete _life.data(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // The owner shows what changed: called as a read starts and as its answer or failure lands.
    std::function<void()> onShow;
    // Called as the newest read's answer lands (not its failure), after onShow.
    std::function<void()> onAnswer;
    // Called as the newest read's answer or failure lands, after onShow and onAnswer.
    std::function<void()> onLanded;
    // Called as a read overtaken by a later read or choice ends, before onSettled.
    std::function<void()> onDropped;
    // Called as every read ends, the dropped ones too, before read() returns.
    std::function<void()> onSettled;

    // The first show of the owner starts one read; later shows start none.
    void startAtFirstShow() {
        _life->atFirstShow([this] { launch(read(false)); });
    }
    // The same for an owner whose first read is more than this one (several parts, a choice made
    // once it stands in place): its own start runs there instead, once.
    void startAtFirstShow(std::function<void()> start) { _life->atFirstShow(std::move(start)); }

    // Another source (a new period, a new account): its kept answer is shown at once, the
    // failure of the last one is forgotten, and a read of the old source still under way is
    // dropped when it lands. Starts no read.
    void setSource(ReadSource<T> source) {
        _source = std::move(source);
        _value = _source.peek ? _source.peek() : std::nullopt;
        _failure = nullptr;
        ++_generation;
        _busy = false;
    }
    // Forgets the read under way (a read it follows started again): that read is dropped when it
    // lands, and what is kept stays.
    void drop() {
        ++_generation;
        _busy = false;
    }
    // A new choice read at once.
    void choose(ReadSource<T> source) {
        setSource(std::move(source));
        launch(read(false));
    }

    // One read. Only the newest read's answer or failure is kept; every read clears the failure
    // as it starts. When the owner goes while it runs, it ends without touching anything.
    QCoro::Task<> read(bool force = false) {
        if (!_source.get) co_return;
        ++_started;
        const quint64 generation = ++_generation;
        ReadingLife* life = _life.data();
        _busy = true;
        _failure = nullptr;
        show();
        std::optional<T> answer;
        std::exception_ptr failure;
        try {
            // A copy: a choice made while this read runs replaces the source, and a coroutine
            // lambda's captures live in the function object that made it.
            const std::function<QCoro::Task<T>(bool)> get = _source.get;
            QCoro::Task<T> asking = get(force);
            answer.emplace(co_await tiedTo(life, std::move(asking)));
        } catch (const OwnerGone&) {
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (generation == _generation) {
            if (answer) {
                _value = std::move(answer);
                ++_answers;
            }
            _failure = failure;
            _busy = false;
            show();
            if (!failure && onAnswer) onAnswer();
            if (onLanded) onLanded();
        } else if (onDropped) {
            onDropped();
        }
        if (onSettled) onSettled();
    }

    [[nodiscard]] const std::optional<T>& value() const { return _value; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool failed() const { return bool(_failure); }
    [[nodiscard]] const std::exception_ptr& failure() const { return _failure; }
    // How many answers of the server it has taken: a look that changes with every new list.
    [[nodiscard]] quint64 answers() const { return _answers; }
    // How many reads it has started, the dropped ones too; without a source a read starts none.
    [[nodiscard]] quint64 started() const { return _started; }
    // The owner's own change of the answer (an edit the server confirmed, a row removed).
    void setValue(std::optional<T> value) { _value = std::move(value); }
    // The owner mended what failed (a sign-in anew): the failure is no longer said.
    void clearFailure() { _failure = nullptr; }

private:
    void show() {
        if (onShow) onShow();
    }

    QPointer<ReadingLife> _life;
    ReadSource<T> _source;
    std::optional<T> _value;
    std::exception_ptr _failure;
    quint64 _generation = 0;
    quint64 _answers = 0;
    quint64 _started = 0;
    bool _busy = false;
};

}  // namespace quandrel
