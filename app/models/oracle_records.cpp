/*
 * Turns the assistant's JSON answers into records and holds the terms of model jobs until the
 * conversation takes them. Lenient reads let a part of the wrong kind fall back to a default or
 * stay empty, without losing the rest. Lists skip entries that are not objects. The terms live in
 * a bounded queue, where a new job can push out the oldest.
 */
#include "models/oracle_records.h"

#include <algorithm>

#include "utils/patterns.h"

namespace quandrel {
namespace {

constexpr qsizetype kFootnoteFigureMax = 40;
constexpr qsizetype kFootnoteLineMax = 300;
constexpr size_t kFootnotesMax = 8;

// Runs of blanks as one space; the dialect's \s takes the no-break spaces too.
QString oneSpaced(const QString& text) {
    static const QRegularExpression blanks = Patterns::compile(QStringLiteral("\\s+"));
    // Works on a copy, since replace() changes the string in place.
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString textOf(const Json& o, std::string_view key) { return jr::lenString(o, key).value_or(QString()); }

}  // namespace

// Answer, figure and line are spaced alike before they are compared, so a figure written with a
// no-break space still matches an answer that has a plain one.
std::vector<Footnote> parseFootnotes(const Json& value, const QString& answerText) {
    std::vector<Footnote> taken;
    if (!value.is_array()) return taken;
    const QString answer = oneSpaced(answerText);
    for (const Json& entry : value) {
        if (!entry.is_object()) continue;
        const auto figureText = jr::lenString(entry, "figure");
        const auto lineText = jr::lenString(entry, "line");
        if (!figureText || !lineText) continue;
        const QString figure = oneSpaced(*figureText);
        QString line = oneSpaced(*lineText);
        // An overlong figure drops the whole entry, while an overlong line is only shortened: the
        // figure has to be found in the answer as it stands.
        if (figure.isEmpty() || line.isEmpty() || figure.size() > kFootnoteFigureMax) continue;
        if (!answer.contains(figure)) continue;
        // Compared after the spacing, so figures that differ only in blanks are duplicates and the
        // first one's line is kept.
        if (std::any_of(taken.begin(), taken.end(), [&figure](const Footnote& f) { return f.figure == figure; })) continue;
        // 299 characters and the ellipsis make exactly 300.
        if (line.size() > kFootnoteLineMax) line = line.left(kFootnoteLineMax - 1) + QChar(0x2026);
        taken.push_back({figure, line});
        if (taken.size() == kFootnotesMax) break;
    }
    return taken;
}

OracleChatPoll OracleChatPoll::fromJson(const Json& o) {
    OracleChatPoll poll;
    poll.text = jr::optString(o, "text").value_or(QString());
    poll.done = jr::lenBool(o, "done").value_or(false);
    poll.error = jr::optString(o, "error");
    // Must come after `text` is set, or no figure would be found in the answer.
    if (const auto footnotes = o.find("footnotes"); footnotes != o.end()) poll.footnotes = parseFootnotes(*footnotes, poll.text);
    return poll;
}

OracleAction OracleAction::fromJson(const Json& intent) {
    OracleAction a;
    a._action = jr::lenString(intent, "action");
    if (const Json* args = jr::lenObject(intent, "args")) {
        a._amount = jr::lenNumber(*args, "amount");
        a._count = jr::lenNumber(*args, "count");
        a._account = jr::lenString(*args, "account");
        a._from = jr::lenString(*args, "from");
        a._skin = jr::lenString(*args, "skin");
        a._section = jr::lenString(*args, "section");
    }
    return a;
}

std::optional<OracleAction> OracleAction::fromAnswer(const Json& answer) {
    if (const Json* intent = jr::lenObject(answer, "intent")) return fromJson(*intent);
    return std::nullopt;
}

OracleLearnedLesson OracleLearnedLesson::fromJson(const Json& o) {
    OracleLearnedLesson l;
    if (const Json* id = jr::field(o, "id")) l._id = textForm(*id);
    l._text = textOf(o, "text");
    l._command = textOf(o, "command");
    // Tested by presence; the value itself is not looked into here.
    l._retired = jr::field(o, "retired") != nullptr;
    l._everyone = jr::lenBool(o, "everyone").value_or(false);
    l._people = jr::lenCut(o, "people");
    return l;
}

std::vector<OracleLearnedLesson> OracleLearnedLesson::listFrom(const Json& answer) {
    std::vector<OracleLearnedLesson> lessons;
    if (const Json* list = jr::optArray(answer, "learned")) {
        for (const Json& l : *list) {
            if (l.is_object()) lessons.push_back(fromJson(l));
        }
    }
    return lessons;
}

OracleDislikes OracleDislikes::fromJson(const Json& o) {
    OracleDislikes d;
    d._total = jr::lenCut(o, "total").value_or(0);
    if (const Json* causes = jr::lenObject(o, "causes")) {
        for (const auto& entry : causes->items()) {
            // A null label is left out, so that labelOf falls back to the cause's id.
            if (!entry.value().is_null()) d._labels.emplace_back(QString::fromStdString(entry.key()), textForm(entry.value()));
        }
    }
    if (const Json* byCause = jr::lenObject(o, "byCause")) {
        for (const auto& entry : byCause->items()) {
            // A cause with an unreadable count stays in the list with 0, unlike a topic below,
            // whose count stays empty.
            d._byCause.push_back({QString::fromStdString(entry.key()), jr::lenCut(*byCause, entry.key()).value_or(0)});
        }
    }
    if (const Json* top = jr::lenArray(o, "top")) {
        for (const Json& t : *top) {
            if (t.is_object()) d._top.push_back({textOf(t, "about"), jr::lenCut(t, "count")});
        }
    }
    return d;
}

QString OracleDislikes::labelOf(const QString& causeId) const {
    for (const auto& [id, label] : _labels) {
        if (id == causeId) return label;
    }
    return causeId;
}

// Storing again for a known job replaces its terms but not its place in the queue, so it is not
// kept any longer for it. With 20 jobs held, a new one drops the one stored first.
void OracleChatTerms::store(const QString& jobId, std::vector<OracleTerm> terms) {
    for (auto& entry : _jobs) {
        if (entry.first == jobId) {
            entry.second = std::move(terms);
            return;
        }
    }
    _jobs.emplace_back(jobId, std::move(terms));
    while (_jobs.size() > kMaxJobs) _jobs.pop_front();
}

std::optional<std::vector<OracleTerm>> OracleChatTerms::take(const QString& jobId) {
    for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
        if (it->first == jobId) {
            // Moved out before the erase destroys the entry; the loop ends here because the
            // iterator is no longer valid.
            auto terms = std::move(it->second);
            _jobs.erase(it);
            return terms;
        }
    }
    return std::nullopt;
}

// The pointer leads into the queue: do not keep it past a later store, take or clear, which may
// replace, move or remove the terms.
const std::vector<OracleTerm>* OracleChatTerms::peek(const QString& jobId) const {
    for (const auto& entry : _jobs) {
        if (entry.first == jobId) return &entry.second;
    }
    return nullptr;
}

}  // namespace quandrel
