/*
 * A chat message, mostly in Russian, is turned into an ordered list of plan operations, or into
 * nothing when it is no edit. Checks on the whole message come first, and some of them end the
 * reading at once: a new plan, an undo, a cheaper plan, a wish about quality alone. Wishes that
 * hold for the whole message are added next, then the text is split into clauses, each read in the
 * light of the one before. Money found on the way is gathered in shared state and attached only at
 * the end, because a sum and the operation it belongs to may stand in different clauses.
 */
#include "shell/answers/plans/plan_edit_reader.h"

#include <QStringList>

#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/answers/plans/plan_targets.h"
#include "shell/words/clean_up.h"
#include "shell/words/item_quality.h"
#include "shell/words/venue_wish.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

// The patterns this reader adds to the shared planPatterns(). Many capture the character before a
// word or look ahead after it, because a bare match would also hit the inside of longer words.
struct EditWords final {
    // Words that may surround a wish about quality without adding another request. If anything
    // else is left over, the message is not about quality alone.
    QRegularExpression qualityFiller = planRx(
        uR"((^|[^\p{L}\d])(а|и|только|лишь|все|всё|весь|сделай|сделать|давай|хочу|хотелось|оставь|оставить|пусть|будут|будет|были|скины|скинов|шмотки|вещи|предметы|план|в|во|на|из|с|со|убери|убрать|не|тоже|теперь|пожалуйста|плиз|ну|ещё|еще|чтобы|тогда|лучше|можно|now|only|make|it|all|фн|мв|фт|вв|бс|fn|mw|ft|ww|bs|стат\p{L}*|stattrak|сувенир\p{L}*|souvenir|прям\p{L}*|завод\p{L}*|заводск\p{L}*|после|полев\p{L}*|немного|поношен\p{L}*|закал\p{L}*|боях|бою|минималк\p{L}*|филд|батл)(?![\p{L}\d]))"_s);
    QRegularExpression qualityMarks = planRx(uR"([\s,.!?;:-]+)"_s);
    QRegularExpression keepOnly = planRx(uR"((убери|убрать|убирай|выкинь|оставь)\s+(\p{L}+\s+)?не\s)"_s);
    QRegularExpression wholeBudget = planRx(uR"(на\s+(всю\s+сумму|весь\s+бюджет))"_s);
    // «быстрее покажи» asks for a quick reply, not for a plan that sells fast.
    QRegularExpression fasterAnswer = planRx(uR"((побыстрее|быстрее)\s+(ответ|скажи|покажи|посчитай))"_s);
    QRegularExpression copiesNoun = planRx(uR"(^(копи\p{L}*|штук\p{L}*|шт|экземпляр\p{L}*)$)"_s);
    QRegularExpression digits = planRx(uR"(^\d+$)"_s);
    // A comma between two digits is a decimal comma («до 1,5к»), never the end of a clause.
    QRegularExpression clauseSplit = planRx(
        uR"(\s*(?:[;!?]|(?<!\d),|,(?!\d)|\.(?!\d)|(?:^|\s)(?:и|а|а также|потом|затем|также|плюс к этому|and|then)(?=\s))\s*)"_s);
    QRegularExpression longRun = planRx(u"[\\p{L}]{5,}"_s);
    QRegularExpression onEnd = planRx(uR"((^|[^\p{L}])на\s*$)"_s);
    // A sum right after one of these words bounds a price, so it is not taken as plan money unless
    // the clause has a budget verb.
    QRegularExpression boundEnd = planRx(uR"((^|[^\p{L}])(до|дешевле|не дороже|от|дороже)\s*$)"_s);
    QRegularExpression percent = planRx(uR"(\d\s*(%|процент))"_s);
    QRegularExpression extraAfter = planRx(uR"(^\s*(сверху|дополнительно|еще))"_s);
    QRegularExpression extraIn = planRx(uR"((^|[^\p{L}])(еще|ещё|плюс|сверху|дополнительно)(?![\p{L}]))"_s);
    QRegularExpression until = planRx(uR"((^|[^\p{L}])до\s+)"_s);
    QRegularExpression bareAdd = planRx(uR"((добав\p{L}*|докин\p{L}*))"_s);
    QRegularExpression insteadTake = planRx(uR"((возьми|бери|давай|поставь|добавь|нужен|нужна|хочу)\s+)"_s);
    QRegularExpression onWord = planRx(uR"((^|\s)на\s+)"_s);
    QRegularExpression anyOther = planRx(
        uR"((^|[^\p{L}])(что.?(нибудь|то|либо)|что угодно|дешевле|подешевле|другое|другой|другую|друго\p{L}*)(?![\p{L}]))"_s);
};

// Built on the first call and shared afterwards, so the patterns are not compiled for each
// message.
const EditWords& editWords() {
    static const EditWords w;
    return w;
}

bool editHit(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }

// Runs of five or more letters through the request reader's typo fixer.
QString fixedRuns(const QString& text) {
    return replaceMatches(text, editWords().longRun, [](const QRegularExpressionMatch& m) { return fixTypos(m.captured(0)); });
}

PlanOp editOp(PlanOpKind kind) {
    PlanOp op;
    op.kind = kind;
    return op;
}

bool namesVenues(const QString& clause) {
    const VenueWish w = readVenueWish(clause);
    return !w.isEmpty() || w.market;
}

// What one clause leaves for the next. budgetSum is a new total and the last one read wins;
// extraSum is a signed change that adds up; last lets a clause without a verb continue an add or a
// remove.
struct ClauseState final {
    std::optional<qint64> budgetSum;
    std::optional<qint64> extraSum;
    std::optional<PlanOpKind> last;
    bool opsFromClauses = false;
};

class Reader final {
public:
    // The resolver is held by reference and must outlive the reader. It may be empty, which is why
    // readClause tests it before calling.
    Reader(std::optional<qint64> budgetNow, const PlanResolver& resolve) : _budgetNow(budgetNow), _resolve(resolve) {}

    std::optional<PlanEditRead> read(const QString& message) {
        const PlanPatterns& p = planPatterns();
        QString words = planWords(message);
        if (editHit(p.newPlan, words)) return std::nullopt;
        bool past = false;
        if (const QRegularExpressionMatch m = p.pastPlan.match(words); m.hasMatch()) {
            // The reference to the earlier plan is cut off together with any text before it, and
            // it marks the edit as explicit.
            words = words.mid(m.capturedEnd(0));
            past = true;
        }
        const VenueWish wish = readVenueWish(words);
        // An undo word next to a venue to bring back is about that venue, so it does not undo the
        // last edit.
        if (editHit(p.undo, words) && wish.back.isEmpty()) {
            PlanEditRead r;
            r.undo = true;
            r.explicitly = true;
            return r;
        }
        if (editHit(p.cheaperAll, words)) {
            PlanEditRead r;
            PlanOp op = editOp(PlanOpKind::budget);
            op.c = true;
            r.ops.append(op);
            r.explicitly = past;
            return r;
        }
        _explicit = past || editHit(p.explicitWords, words);
        if (!wish.isEmpty()) {
            PlanOp op = editOp(PlanOpKind::venues);
            op.v = wish.only;
            op.vo = wish.out;
            op.vb = wish.back;
            op.va = wish.anyVenue;
            _ops.append(op);
        }
        // Naming just the market gives no operation, but the result is still returned so that the
        // caller can see the flag.
        _marketOnly = wish.market && wish.isEmpty();

        if (qualityOnly(words)) {
            PlanOp op = editOp(PlanOpKind::quality);
            // The message goes in as it was typed, not in the normalised form used for matching.
            op.w = message;
            _ops.append(op);
            PlanEditRead r;
            r.ops = _ops;
            r.explicitly = true;
            return r;
        }

        // Unpaced wins when both wishes match. The matched words are blanked so that the clause
        // pass does not read them again.
        if (editHit(kUnpacedWords(), words)) {
            _ops.append(editOp(PlanOpKind::unpaced));
            words.replace(kUnpacedWords(), u" "_s);
            words.replace(editWords().wholeBudget, u" "_s);
        } else if (editHit(kPacedWords(), words)) {
            _ops.append(editOp(PlanOpKind::paced));
            words.replace(kPacedWords(), u" "_s);
        }
        if (editHit(p.calmWords, words)) _ops.append(editOp(PlanOpKind::calm));
        if (const std::optional<int> days = coverDaysIn(words)) {
            PlanOp op = editOp(PlanOpKind::risk);
            op.n = *days;
            _ops.append(op);
        }
        if (editHit(p.fastWords, words) && !editHit(editWords().fasterAnswer, words)) _ops.append(editOp(PlanOpKind::fast));

        readEach(words);
        // readEach goes first because both may match the same count; once it has claimed one,
        // readTake must not add a second copies operation.
        if (!_eachKept) readTake(words);

        const QStringList clauses = words.split(editWords().clauseSplit, Qt::SkipEmptyParts);
        for (const QString& raw : clauses) {
            const QString clause = raw.trimmed();
            if (!clause.isEmpty()) readClause(clause);
        }
        // This has to follow the last clause, when both sums and the list of operations are
        // complete.
        attachSums();

        PlanEditRead r;
        r.ops = _ops;
        r.explicitly = _explicit;
        r.marketOnly = _marketOnly;
        if (!r.ops.isEmpty() || r.marketOnly) return r;
        return std::nullopt;
    }

private:
    // True when nothing but filler is left after the quality words are taken out, and no verb asks
    // for a change to particular skins.
    bool qualityOnly(const QString& words) const {
        const PlanPatterns& p = planPatterns();
        const ItemQuality quality = readItemQuality(words, true);
        if (quality.isEmpty() || quality.onlyCopiesOut()) return false;
        QString left = u' ' + withoutQualityWords(words) + u' ';
        left = replaceWords(left, editWords().qualityFiller, u" "_s);
        left.remove(editWords().qualityMarks);
        if (!left.isEmpty()) return false;
        if (editHit(p.addVerb, words) || editHit(p.replaceVerb, words)) return false;
        // The filler list swallows «убери», so a remove verb is looked for separately. It is
        // accepted only in the form «убери не …», which keeps the named quality instead of
        // removing it.
        return !editHit(p.removeVerb, words) || editHit(editWords().keepOnly, u' ' + words + u' ');
    }

    void readEach(const QString& words) {
        const QRegularExpressionMatch m = planPatterns().eachCopies.match(words);
        if (!m.hasMatch()) return;
        // Bare digits with nothing in the third group are not claimed here, and _eachKept stays
        // false so that readTake may still read them.
        if (editHit(editWords().digits, m.captured(2)) && m.captured(3).isEmpty()) return;
        // Set before the count is checked: even an unreadable or zero count keeps readTake off
        // this wording.
        _eachKept = true;
        const std::optional<qint64> n = countOf(m.captured(2));
        if (!n || *n <= 0) return;
        PlanOp op = editOp(PlanOpKind::copies);
        op.n = *n;
        PlanTarget all;
        all.a = true;
        op.t = all;
        _ops.append(op);
    }

    void readTake(const QString& words) {
        const PlanPatterns& p = planPatterns();
        const QRegularExpressionMatch m = p.takeCopies.match(words);
        if (!m.hasMatch()) return;
        const QString before = words.left(m.capturedStart(0));
        if (editHit(p.addVerb, before)) return;
        const std::optional<qint64> n = countOf(m.captured(3));
        if (!n || *n < 1) return;
        // A remove verb before the count, with a noun for copies after it, makes the count
        // negative: two copies to drop are stored as -2.
        const bool cut = editHit(p.removeVerb, before) && editHit(editWords().copiesNoun, m.captured(4));
        std::optional<PlanTarget> target = targetOf(words.mid(m.capturedEnd(0)), _resolve);
        // With no skin named the operation is kept, aimed at a target marked as touched.
        if (!target) {
            PlanTarget touched;
            touched.t = true;
            target = touched;
        }
        PlanOp op = editOp(PlanOpKind::copies);
        op.n = cut ? -*n : *n;
        op.t = target;
        _ops.append(op);
        _cut = cut;
    }

    // Operations found in clauses go through here, while those for the whole message are appended
    // directly. The flag matters because an explicit message treats a bare name as an add only
    // until a clause has produced an operation.
    void add(const PlanOp& op) {
        _ops.append(op);
        _state.opsFromClauses = true;
    }

    // The order of the tests decides the meaning: replace, remove, stretch, fill, add, then a
    // continued remove. Verbs and sums are matched on the clause as it stands, names on the copy
    // with typos fixed.
    void readClause(const QString& clause) {
        const PlanPatterns& p = planPatterns();
        const QString fixed = fixedRuns(clause);
        const bool afterAdd = _state.last == PlanOpKind::add;
        // Sums are read before the branches because most of those return early.
        readSums(clause, fixed, afterAdd);
        const QString thing = whatOf(fixed);
        if (editHit(p.replaceVerb, clause)) {
            readReplace(clause);
            _state.last = PlanOpKind::replace;
            return;
        }
        const bool venues = namesVenues(clause);
        // Calm and fast words already gave their operations in read(), so such a clause must not
        // also become a remove or an add.
        const bool style = editHit(p.calmWords, clause) || editHit(p.fastWords, clause);
        // _cut means readTake has already turned this count into a cut; without the test the same
        // clause would also remove the whole skin.
        if (editHit(p.removeVerb, clause) && !venues && !style && !(_cut && editHit(p.takeCopies, clause))) {
            if (std::optional<PlanTarget> t = targetOf(fixed, _resolve)) {
                PlanOp op = editOp(PlanOpKind::remove);
                op.t = t;
                add(op);
                _state.last = PlanOpKind::remove;
            }
            return;
        }
        if (editHit(p.stretchVerb, clause)) {
            PlanOp op = editOp(PlanOpKind::stretch);
            if (const QRegularExpressionMatch u = editWords().until.match(clause); u.hasMatch()) {
                // The tail starts on the space after «до», so the sum pattern still sees a
                // character before the number.
                const QString tail = clause.mid(std::max<qsizetype>(0, u.capturedEnd(0) - 1));
                if (const QRegularExpressionMatch s = p.sum.match(tail); s.hasMatch()) {
                    op.b = sumMoney(s);
                    if (!op.b) op.b = shortThousands(s, u"на "_s, _budgetNow);
                }
            }
            add(op);
            _state.last = PlanOpKind::stretch;
            return;
        }
        if (editHit(p.fillVerb, clause)) {
            add(editOp(PlanOpKind::fill));
            _state.last = PlanOpKind::fill;
            return;
        }
        // Three ways to be an add: an add verb, a clause that follows an add, or an explicit
        // message in which no clause has given an operation yet.
        const bool asAdd = editHit(p.addVerb, clause) || afterAdd ||
                           (_explicit && !_state.opsFromClauses && !venues && !style && !_eachKept);
        if (asAdd && !venues && !style && namesThing(thing, _resolve) && !editHit(p.takeCopies, clause)) {
            {
                const bool resolves = _resolve && _resolve(thing);
                // A name that is no known kind, gives no label and is unknown to the resolver
                // becomes a plain fill, not an add of something that cannot be found.
                if (!kindNamed(thing) && parseDeal(thing).label.isEmpty() && !resolves) {
                    add(editOp(PlanOpKind::fill));
                } else {
                    PlanOp op = editOp(PlanOpKind::add);
                    op.w = thing;
                    op.n = addCount(fixed);
                    add(op);
                }
                _state.last = PlanOpKind::add;
            }
            return;
        }
        // A bare name after a remove clause is one more skin to remove.
        if (_state.last == PlanOpKind::remove && !venues && !style && namesThing(thing, _resolve)) {
            if (std::optional<PlanTarget> t = targetOf(fixed, _resolve)) {
                PlanOp op = editOp(PlanOpKind::remove);
                op.t = t;
                add(op);
            }
            return;
        }
        if (editHit(p.addVerb, clause) && thing.isEmpty()) {
            // An add verb without a skin needs a sum, from this clause or an earlier one, or a
            // plain word such as «добавь»; otherwise it is ignored.
            if (!_state.budgetSum && !_state.extraSum && !editHit(editWords().bareAdd, clause)) return;
            add(editOp(PlanOpKind::fill));
            _state.last = PlanOpKind::fill;
        }
    }

    // Sorts each sum of a clause into a new total, a change to the total, or neither. Several
    // changes add up: a cut by 500 and then a raise by 200 leave -300.
    void readSums(const QString& clause, const QString& fixed, bool afterAdd) {
        const PlanPatterns& p = planPatterns();
        QRegularExpressionMatchIterator it = p.sum.globalMatch(clause);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype start = m.capturedStart(2);
            const qsizetype end = m.capturedEnd(0);
            const QString before = clause.left(start);
            const QString after = clause.mid(end);
            const bool suffix = !m.captured(3).isEmpty() || !m.captured(4).isEmpty();
            // A number without a money suffix in front of a count noun counts items, so it is not
            // money.
            if (!suffix && editHit(p.countNoun, after)) continue;
            std::optional<qint64> amount = sumMoney(m);
            if (!amount) amount = shortThousands(m, before, _budgetNow);
            if (!amount) continue;
            const bool cutVerb = editHit(p.cutVerb, clause);
            const bool budgetVerb = editHit(p.budgetVerb, clause);
            if (editHit(editWords().onEnd, before) && (cutVerb || editHit(p.raiseVerb, clause))) {
                _state.extraSum = _state.extraSum.value_or(0) + (cutVerb ? -*amount : *amount);
                continue;
            }
            if (editHit(editWords().boundEnd, before) && !budgetVerb) continue;
            // Two characters past the sum are enough to catch a percent sign after a space.
            const QString around = clause.mid(start, end - start + 2);
            if (editHit(editWords().percent, around)) continue;
            const bool thing = namesThing(whatOf(fixed), _resolve);
            // Size decides the unclear cases. With a budget of 10000, a clause naming a skin and
            // 3000 means 3000 more, while 12000 is read as the new total. Without a known budget
            // this is false and the sum becomes the total unless an extra word says otherwise.
            const bool below = _budgetNow && *amount < *_budgetNow;
            const bool extra =
                editHit(p.extraWord, before) || editHit(editWords().extraAfter, after) || editHit(editWords().extraIn, clause) ||
                (thing && (editHit(p.addVerb, clause) || editHit(p.replaceVerb, clause) || afterAdd) && !budgetVerb && below);
            if (extra) {
                _state.extraSum = _state.extraSum.value_or(0) + *amount;
            } else if (cutVerb || budgetVerb) {
                _state.budgetSum = amount;
            } else if (thing && below) {
                _state.extraSum = _state.extraSum.value_or(0) + *amount;
            } else {
                _state.budgetSum = amount;
            }
        }
    }

    // Finds the old and the new side by word order: «вместо A возьми B», «B вместо A», or another
    // replace verb with «на» between the two.
    void readReplace(const QString& clause) {
        const PlanPatterns& p = planPatterns();
        const QRegularExpressionMatch m = p.replaceVerb.match(clause);
        const QString verb = m.captured(2);
        const QString rest = clause.mid(m.capturedEnd(0)).trimmed();
        const QString lead = clause.left(m.capturedStart(2)).trimmed();
        QString oldPart = rest;
        QString newPart;
        if (verb == u"вместо"_s) {
            if (const QRegularExpressionMatch t = editWords().insteadTake.match(rest); t.hasMatch()) {
                oldPart = rest.left(t.capturedStart(0));
                newPart = rest.mid(t.capturedEnd(0));
            } else if (!lead.isEmpty() && namesThing(whatOf(fixedRuns(lead)), _resolve)) {
                newPart = lead;
            }
        } else if (const QRegularExpressionMatch o = editWords().onWord.match(rest); o.hasMatch()) {
            oldPart = rest.left(o.capturedStart(0));
            newPart = rest.mid(o.capturedEnd(0));
        }
        // An empty old side, as when the clause opens with «на», falls back to searching the whole
        // clause for the target.
        std::optional<PlanTarget> target = targetOf(oldPart.trimmed().isEmpty() ? clause : oldPart, _resolve);
        if (!target) {
            PlanTarget touched;
            touched.t = true;
            target = touched;
        }
        PlanOp op = editOp(PlanOpKind::replace);
        op.t = target;
        // The wish for something cheaper is looked for on the new side, and in the whole clause
        // only when that side is blank, so that a word about the old skin does not count.
        op.c = editHit(p.cheaperWord, newPart) || (newPart.trimmed().isEmpty() && editHit(p.cheaperWord, clause));
        op.w = replaceWords(whatOf(fixedRuns(newPart)), editWords().anyOther, u" "_s).simplified();
        add(op);
    }

    // Both sums go to a single operation so that they are not applied twice: the first add, fill
    // or stretch without a sum of its own. If a replace comes before any of these, or none exists,
    // they become a separate budget operation at the end.
    void attachSums() {
        if (!_state.budgetSum && !_state.extraSum) return;
        for (PlanOp& op : _ops) {
            const bool takes = op.kind == PlanOpKind::add || op.kind == PlanOpKind::fill || op.kind == PlanOpKind::replace ||
                               (op.kind == PlanOpKind::stretch && !op.b);
            if (!takes) continue;
            if (op.kind == PlanOpKind::replace) break;
            op.b = _state.budgetSum;
            op.x = _state.extraSum;
            return;
        }
        PlanOp op = editOp(PlanOpKind::budget);
        op.b = _state.budgetSum;
        op.x = _state.extraSum;
        _ops.append(op);
    }

    std::optional<qint64> _budgetNow;
    const PlanResolver& _resolve;
    QList<PlanOp> _ops;
    bool _explicit = false;
    bool _marketOnly = false;
    bool _eachKept = false;
    bool _cut = false;
    ClauseState _state;
};

}  // namespace

// A compact text form: operations joined by spaces, with "!" in front when the edit is explicit.
// The marketOnly flag does not show in it.
QString PlanEditRead::toString() const {
    if (undo) return u"undo"_s;
    QStringList parts;
    for (const PlanOp& op : ops) parts.append(op.toString());
    return (explicitly ? u"!"_s : QString()) + parts.join(u' ');
}

std::optional<PlanEditRead> readPlanEdit(const QString& message, std::optional<qint64> budgetNow,
                                         const PlanResolver& resolve) {
    // Each message needs a fresh reader, since operations, flags and clause state build up during
    // read() and are not reset.
    Reader reader(budgetNow, resolve);
    return reader.read(message);
}

}  // namespace quandrel
