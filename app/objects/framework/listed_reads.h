#pragma once
// A panel's list read (platform/reading.h) changed in place by the panel's own posts: an entry the
// server made put first, one it took off left out, without reading the list again.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "objects/framework/desk_object.h"
#include "objects/framework/session_reads.h"
#include "platform/reading.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"

namespace quandrel {

// The list with `made` first, in place of an entry with its id.
template <class T>
[[nodiscard]] std::vector<T> withFirst(const std::optional<std::vector<T>>& list, T made) {
    std::vector<T> next;
    if (list) {
        next.reserve(list->size() + 1);
        for (const T& entry : *list)
            if (entry.id != made.id) next.push_back(entry);
    }
    next.insert(next.begin(), std::move(made));
    return next;
}

// The list without the entry of the id.
template <class T>
[[nodiscard]] std::optional<std::vector<T>> withoutId(std::optional<std::vector<T>> list, const QString& id) {
    if (list) std::erase_if(*list, [&id](const T& entry) { return entry.id == id; });
    return list;
}

// Takes the entry of the id off the server (`removal` on the session's client), then off the
// read's list; the id stays in `removing` meanwhile, and `show` draws either state. A failure is
// said and the entry stays. When the owner goes meanwhile, it ends without touching anything.
template <class T>
QCoro::Task<> removeListed(QWidget* owner, Reading<std::vector<T>>& read, QSet<QString>& removing, QString id,
                           std::function<QCoro::Task<>(ApiClient&, const QString&)> removal,
                           std::function<void()> show) {
    removing.insert(id);
    show();
    try {
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> asking = removal(*client, id);
        co_await tiedTo(owner, std::move(asking));
        read.setValue(withoutId(read.value(), id));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        objSay(owner, errorTextFor(std::current_exception()));
    }
    removing.remove(id);
    show();
}

}  // namespace quandrel
