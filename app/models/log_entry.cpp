/*
 * Makes log lines from two sources and grades their severity. Stored records are read strictly and
 * throw when a required field is bad, while a live event is worded here by its type through
 * messageFor. An event whose fields have an unexpected shape raises EventShape inside messageFor,
 * which fromLiveEvent catches to write the whole event out with renderEventText instead. The level
 * is worked out on demand, from the stored word first and the message text second.
 */
#include "models/log_entry.h"
#include "utils/server_hosts.h"

#include "utils/money_text.h"

namespace quandrel {
namespace {
// Where sold items are handed off; the market's public address.

struct EventShape final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Amounts are read leniently: whole numbers as they are, other numbers cut toward zero,
// texts of whole numbers parsed; anything else is 0.
qint64 lenientMinor(const Json& event, const char* key) {
    auto it = event.find(key);
    if (it == event.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // The cast to qint64 is undefined for values outside its range, so anything near the limit
        // of about 9.22e18 reads as 0. Within it the fraction is dropped: 12.9 gives 12.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return qint64(std::trunc(d));
    }
    if (it->is_string()) {
        bool ok = false;
        // The text must be a whole number once trimmed: " 150 " gives 150, while "12.5" fails to
        // parse and gives 0.
        const qint64 v = toQString(*it).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    return 0;
}

bool isTrue(const Json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_boolean() && it->get<bool>();
}

// Texts come out bare, without the quotes that dump() would add. An object or array passed in
// directly is written as its JSON text.
QString scalarText(const Json& v) {
    if (v.is_string()) return toQString(v);
    if (v.is_null()) return QStringLiteral("null");
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(v.dump());
}

// Words one event in Russian or English; the wording of "log" and of unknown types does not depend
// on the language. Throws EventShape only for a "log" message that is not a text and for sold
// items that are not an array; bad amounts read as 0 instead.
QString messageFor(const QString& type, const Json& event, const QString& currency, bool en) {
    auto pick = [en](const char* ru, const char* enText) { return QString::fromUtf8(en ? enText : ru); };
    if (type == QLatin1String("log")) {
        auto it = event.find("message");
        if (it == event.end() || it->is_null()) return QString();
        if (!it->is_string()) throw EventShape("message");
        return toQString(*it);
    }
    if (type == QLatin1String("priceChange")) {
        auto name = event.find("marketHashName");
        // A missing name is written as the word null, the same as a JSON null.
        const QString nameText = name == event.end() ? QStringLiteral("null") : scalarText(*name);
        QString m = nameText + QStringLiteral(": ") + moneyText(lenientMinor(event, "from"), currency) +
                    QStringLiteral(" -> ") + moneyText(lenientMinor(event, "to"), currency) + QStringLiteral(" (") +
                    pick("конкурент", "competitor") + QLatin1Char(' ') +
                    moneyText(lenientMinor(event, "competitor"), currency) + QLatin1Char(')');
        if (isTrue(event, "writesPaused")) m += pick(" [не отправлено]", " [not sent]");
        return m;
    }
    if (type == QLatin1String("status"))
        return isTrue(event, "running") ? pick("Бот запущен", "Bot started") : pick("Бот остановлен", "Bot stopped");
    if (type == QLatin1String("soldItems")) {
        auto it = event.find("items");
        qint64 count = 0;
        // Missing or null items count as 0 and still give the normal sentence; only another kind
        // falls back to the raw event.
        if (it != event.end() && !it->is_null()) {
            if (!it->is_array()) throw EventShape("items");
            count = qint64(it->size());
        }
        return pick("Продано предметов: ", "Items sold: ") + QString::number(count) +
               pick(" — передаём на ", " — handing off to ") + kMarketAddress;
    }
    return renderEventText(event);
}
}  // namespace

// Recurses through objects and arrays and leaves scalars to scalarText: {"a": [1, true]} becomes
// {a: [1, true]}. An empty object gives {} and an empty array gives [].
QString renderEventText(const Json& value) {
    if (value.is_object()) {
        QStringList pairs;
        for (auto it = value.begin(); it != value.end(); ++it)
            pairs << QString::fromStdString(it.key()) + QStringLiteral(": ") + renderEventText(it.value());
        return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.is_array()) {
        QStringList items;
        for (const auto& v : value) items << renderEventText(v);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return scalarText(value);
}

LogEntry LogEntry::fromJson(const Json& o) {
    LogEntry e;
    e.id = jr::reqString(o, "id");
    e.type = jr::reqString(o, "type");
    e.message = jr::reqString(o, "message");
    const QString at = jr::reqString(o, "createdAt");
    const auto time = parseIsoTime(at);
    if (!time) throw JsonReadError("createdAt: not a time");
    e.createdAt = *time;
    // Another word is dropped rather than failing the record, and level() then judges by the
    // message.
    if (const auto level = jr::lenString(o, "level");
        level && (*level == QLatin1String("info") || *level == QLatin1String("warn") || *level == QLatin1String("error")))
        e.storedLevel = level;
    return e;
}

std::optional<LogEntry> LogEntry::fromLiveEvent(const Json& event, const QString& currency,
                                                const QString& languageCode) {
    if (!event.is_object()) return std::nullopt;
    QString type = QStringLiteral("log");
    // A missing or null type counts as "log".
    if (auto it = event.find("type"); it != event.end() && !it->is_null()) {
        if (!it->is_string()) return std::nullopt;
        type = toQString(*it);
    }
    const bool en = languageCode == QLatin1String("en");
    LogEntry e;
    e.type = type;
    try {
        e.message = messageFor(type, event, currency, en);
    } catch (const EventShape&) {
        e.message = renderEventText(event);
    }
    // The id and the time come from the local clock at the moment of conversion, not from the
    // event.
    e.id = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    e.createdAt = QDateTime::currentDateTime();
    // Kept as sent, even if it is not a known level word; level() matches none of its three words
    // then and goes on to the message text.
    if (type == QLatin1String("log"))
        if (auto it = event.find("level"); it != event.end() && it->is_string()) e.storedLevel = toQString(*it);
    return e;
}

// A stored word decides alone, so "info" stays info even if the message says "failed". An empty
// storedLevel equals none of the words.
LogLevel LogEntry::level() const {
    if (storedLevel == QLatin1String("error")) return LogLevel::error;
    if (storedLevel == QLatin1String("warn")) return LogLevel::warn;
    if (storedLevel == QLatin1String("info")) return LogLevel::info;
    const QString m = message.toLower();
    // Error words are tried before warning words, so "Failed: need a key" is an error. These are
    // substring matches on lowercased text, and the Russian stem covers several word endings.
    for (const char* w : {"error", "ошиб", "failed"})
        if (m.contains(QString::fromUtf8(w))) return LogLevel::error;
    for (const char* w : {"warn", "need", "holding at floor"})
        if (m.contains(QString::fromUtf8(w))) return LogLevel::warn;
    return LogLevel::info;
}

}  // namespace quandrel
