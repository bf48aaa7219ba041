#include "shell/router/question_kinds.h"

#include <QRegularExpression>

#include "shell/answers/account/account_answers.h"
#include "shell/answers/market/router_readers.h"
#include "shell/words/clean_up.h"
#include "shell/words/question_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

QRegularExpression plain(const QString& text) { return rx(text); }

// The word must start at a word edge but may go on.
QRegularExpression leading(const QString& alternatives) {
    return rx(QStringLiteral("(?:^|[^\\p{L}])(?:") + alternatives + QStringLiteral(")"));
}

const QRegularExpression& kLeans() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx((почему|зачем|отчего|не понял\p{L}*|непонятно|не понятно|подробнее|поподробнее|понятнее|проще|ещ[её] раз|explain more|more details|i don\x27t understand|надолго|навсегда|долго|сколько (\p{L}+ )?(ждать|длится|времени|это|по времени|дней|месяцев|лет|держится)|что (же )?(дальше|теперь|потом|будет|делать|это значит)|(а|и) (дальше|потом|теперь|что|как|тогда)|если|правда|точно|серьезно|разве|откуда|это|этот|эта|эти|этого|этому|этим|он|она|оно|они|его|ее|их|ему|ей|им|там|туда|такое|такой|why|how long|what if|what now|what next|really|and then|it|that|this|they|them|чому|скільки чекати|що далі|це|він|вона|вони)(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kLeadsOn() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^(а|и|но|ну|то есть|and|but|so|what about|how about|і|й)(?![\p{L}])|(?:^|[^\p{L}])(у меня|мне|меня|а я|i|my|у мене|мені)(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kLookupLead() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^((а|и|ну)\s+)?(сколько|скок|какой|какая|какое|какие|каких|где|покажи|дай|открой|список|топ|лучшие|дешевые|дорогие|цена|почем|есть ли|what\x27s my|how much|how many|show|list|open|where|which|скільки|де|відкрий)(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kSubject() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(бот\p{L}*|аккаунт\p{L}*|продаж\p{L}*|продал\p{L}*|продано|баланс\p{L}*|деньг\p{L}*|денег|сделк\p{L}*|сделок|скин\p{L}*|лок\p{L}*|портфел\p{L}*|инвентар\p{L}*|прибыл\p{L}*|вывод\p{L}*|вывест\p{L}*|маркет\p{L}*|арбитраж\p{L}*|комисси\p{L}*|нож\p{L}*|перчат\p{L}*|кейс\p{L}*|balance|sales|deals|profit|account\p{L}*|bot)rx"));
    return re;
}

const QRegularExpression& kChat() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(как (у тебя |твои |сам\p{L}* )?дела(?!\s+(с|со|на|у|по|в)\s)|ты (такая |такой )?(молодец|умница|умничка|красава|красавчик|лучшая|лучший|супер|огонь)|как ты(?! (думаешь|считаешь|работаешь))(?![\p{L}])|как поживаешь|как (у тебя )?настроени|как жизнь|что нового у тебя|расскажи (о|про) (себ|тебя)|кто тебя (создал|сделал|придумал|написал)|ты (живой|человек|робот|бот|умный|настоящий)|ты (меня )?понимаешь|как тебя зовут|чем (ты )?занимаешься|мне скучно|поболтаем|давай (поговорим|поболтаем)|расскажи (анекдот|шутк|что.?нибудь|историю)|пошути|how are you|how is it going|how\x27s it going|tell me about yourself|who (made|created|built) you|are you (alive|human|a bot|real)|let\x27s (talk|chat)|tell me a joke|як (у тебе )?справи|як ти(?![\p{L}])|як настрій|розкажи про себе|хто тебе (створив|зробив))rx"));
    return re;
}

const QRegularExpression& kIrony() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(((^|[,.!?…]\s*)(ага|угу)\s*[,!.…)]*\s*(конечно|щас|как же|ну да|верю)?\s*[!.…)]*$|^(ага|угу|ну да|да уж|ну конечно|конечно)[,!.…]+\s+(конечно|ну да|щас|как же|верю)(?![\p{L}])|ну да,?\s+ну да|^да ладно(?![\p{L}])|(очень|ну очень|прям|просто|так)\s+(смешно|помогла|помог|полезно|информативно|содержательно)(?![\p{L}])|спасибо,?\s+(капитан|кэп)|капитан очевидность|\((нет|ага|сарказм)\)|сделк\p{L}*\s+века|(?:^|[^\p{L}])целых\s+\d+|(?:^|[^\p{L}])щедро(?![\p{L}])|толку от тебя|толк от тебя|пошли мы нафиг|^(супер|класс|гениально|отлично|прекрасно|замечательно|шикарно|офигенно|зашибись|браво|молодец|спасибо|ну просто (замечательно|супер|класс|отлично|прекрасно|чудесно))[,!.…]+\s*(\S+\s+){0,6}?(опять|снова|ещ[её] одн\p{L}*|в минус|дешевле|без продаж|ничего не|ни одной|отвалил\p{L}*|сломал\p{L}*|упал\p{L}*|потерял\p{L}*|слил\p{L}*)(?![\p{L}])|yeah,? right|oh,? great|thanks for nothing|very helpful,? not|(^|,\s*)sure[!.]*$|ага,? звісно|дуже смішно))rx"));
    return re;
}

const QRegularExpression& kOwnFigure() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^((а|и|ну)\s+)?(сколько|скок)\s+(же\s+)?(я|мы)\s+((уже|сегодня|вчера|позавчера|всего|вообще|сейчас|там|за\s+\S+)\s+){0,2}(потерял|заработал|получил|продал|вывел|потратил|поднял|наварил)\p{L}*(\s+(за|на|с|сегодня|вчера)(\s+\S+){0,3})?\s*[?!.]*$)rx"));
    return re;
}

const QRegularExpression& kStory() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(мне (дали|выдали|влепили|прилетел\p{L}*|пришл\p{L}*|пришел|написал\p{L}*|прислал\p{L}*|пишет|пишут|сказал\p{L}*|не (пришл|приход|да[её]т|могу|удается|получается|отвечают))|меня (забанил\p{L}*|заблокир\p{L}*|забан\p{L}*|обманул\p{L}*|кинул\p{L}*|скамнул\p{L}*|развел\p{L}*|взломал\p{L}*|ограничил\p{L}*|лишил\p{L}*)|у меня (не |нет |был|была|были|пропал|украл|сломал|заблок|забан|слетел|висит|висят|завис|появил|случил|проблем|вак|бан|ошибк|огранич|сняли|списал|отменил|отклонил|увели)|я ((тут|вот|здесь|короче|кстати|уже|ещ[её])\s+){0,2}(не (?!(шарю|разбираюсь|секу|в теме)(?![\p{L}]))|без |случайно|нечаянно|вчера|сегодня|только что|недавно|играл|потерял|получил|отправил|ввел|забыл|перепутал|обменял|пытал|хотел|думал|боюсь|переживаю|волнуюсь|никогда|честно)|аккаунт\p{L}* (дали|выдали|прилетел\p{L}*|забанил\p{L}*|заблокир\p{L}*|ограничил\p{L}*|повесили)|(дали|выдали|прилетел\p{L}*|влепили|получил\p{L}*|словил\p{L}*) (вак|бан|кд|кулдаун|овервотч|трейд ?бан|огранич|vac)|i (got|was|have been|didn\x27t|did not|lost|received|accidentally|never|can\x27t|cannot)|my account (got|was|has|is)|мені (дали|прийшло|написали)|у мене (не|нема|був|була|пропал)|я (не(?!\s+(шарю|разбираюсь|секу|в теме)(?![\p{L}]))|без|грав|втратив|отримав)(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kDoneThenWhat() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx((закупил|закупилс|купил|потратил|вложил|перев[её]л|перекинул|вывел|выставил|продал)\p{L}*(\s+\S+){0,8}?\s+что (же )?(мне )?(дальше|теперь|делать|потом|сейчас))rx"));
    return re;
}

const QRegularExpression& kOpinion() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(как тебе(?![\p{L}])|будет ли|будут ли|вырастет ли|вырастут ли|упад[её]т ли|упадут ли|что будет (с|со) (цен|рынк|скин|нож|кейс)|как (ты )?думаешь|что (ты )?думаешь|как (ты )?считаешь|тво[её] мнени|по-твоему|по твоему|тебе нравит|ты бы (купил|продал|взял|стал|сделал|вложил)|что скажешь|what do you think|your opinion|do you think|in your opinion|would you (buy|sell|hold)|як (ти )?думаєш|що (ти )?думаєш|твоя думка)rx"));
    return re;
}

const QRegularExpression& kDefinition() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^((а|и|ну)\s+)?((объясни|поясни|расскажи|подскажи)( мне)?,?\s+)?(что такое|что значит|что означает|что за|что это за|что это такое|кто такие|про|о|об|what is|what\x27s|what are|what does|що таке|що означає)\s+(\S+(\s+|$)){1,4}$)rx"));
    return re;
}

const QRegularExpression& kAdvice() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(что (же )?(мне |нам )?(теперь |сейчас |тогда |в таком случае )?(делать|сделать|предпринять)|как (мне |нам )?(быть|поступить)|посоветуй|что посоветуешь|дай совет|нужен совет|подскажи (что|как|мне|пожалуйста|плиз|где|можно)|стоит ли|стоит мне|надо ли|нужно ли|обязательно ли|есть (ли )?смысл|имеет (ли )?смысл|можно ли|могу ли|получится ли|нормально ли|это нормально|нормально что|безопасно ли|опасно ли|не опасно|рискованно|чем (это )?грозит|что (мне )?будет (если|за)|что будет если|а что если|что если|если(?![\p{L}])|как избежать|как не (потерять|попасть|получить|словить)|помоги (мне|с|разобраться|понять|пожалуйста|решить|советом)|когда (снимут|снимется|пройдет|разбанят|уберут)|снимут ли|разбан\p{L}*|обжал\p{L}*|навсегда|надолго|на сколько (дают|дали|банят)|what should i|should i|is it (worth|safe|ok|okay|normal|risky)|worth it|what do i do|what to do|what can i do|what would happen|what happens if|what if|help me|can i|is it possible|що (мені )?(робити|зробити)|чи варто|порадь|допоможи|чи можна|що буде якщо|якщо(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kExplain() {
    static const QRegularExpression re = leading(QStringLiteral(R"rx(почему|зачем|отчего|из-за чего|по какой причине|с чего бы|объясни|поясни|растолкуй|расскажи|в ч[еи]м (разница|отличие|смысл|подвох|прикол|причина)|чем (\S+ ){0,3}(отлича|различа|лучше|хуже)|отлича\p{L}* от|какая разница|разница между|как это (работает|устроено|понимать)|why|explain|what\x27s the difference|difference between|how come|чому|навіщо|розкажи|яка різниця|чим відрізня)rx"));
    return re;
}

const QRegularExpression& kCommandLead() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^(открой|покажи|включи|выключи|запусти|останови|вывести|выведи|сними|следи|open|show|start|stop|withdraw|відкрий)(?![\p{L}]))rx"));
    return re;
}

const QRegularExpression& kOnlyHelp() {
    static const QRegularExpression re = plain(QStringLiteral(R"rx(^(помоги|помощь|help)\s*[?!.]*$)rx"));
    return re;
}

const QRegularExpression& kFollowLead() {
    static const QRegularExpression re = plain(QStringLiteral(
        R"rx(^(а|и|но|почему|зачем|тогда|то есть|а если|это|этот|эта|эти|этого|он|она|оно|они|его|ее|их|ему|ей|им|там|так|why|and|but|so|what about|how about|it|that|this|they|them|і|й|чому|а чому|це|він|вона|вони)(?![\p{L}\p{N}]))rx"));
    return re;
}

bool has(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }

QString lowerE(const QString& text) {
    QString s = text.toLower();
    s.replace(QChar(0x0451), QChar(0x0435));
    return s;
}

int wordCount(const QString& text) {
    return int(text.split(rx(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

bool solid(std::optional<AnswerBasis> basis) {
    return basis && (*basis == AnswerBasis::reasoned || *basis == AnswerBasis::figures);
}

struct SectionLabel final {
    const char16_t* id;
    const char16_t* label;
};

constexpr SectionLabel kSectionLabels[] = {
    {u"accounts", u"Аккаунты"}, {u"health", u"Внимание"},   {u"buying", u"Арбитраж"},
    {u"sales", u"Статистика продаж"}, {u"report", u"Отчёт"}, {u"withdraw", u"Вывод"},
    {u"balances", u"Балансы"},  {u"skins", u"Скины"},       {u"settings", u"Настройки"},
    {u"portfolio", u"Портфель"}, {u"guide", u"Инструкция"}, {u"fee", u"Комиссия сервиса"},
};

QString sectionLabel(const QString& id) {
    for (const SectionLabel& s : kSectionLabels)
        if (id == QString::fromUtf16(s.id)) return QString::fromUtf16(s.label);
    return QStringLiteral("Открыть");
}

}  // namespace

QString toString(QuestionKind kind) {
    static const char* const names[] = {"command", "lookup", "situation", "advice", "explain", "opinion", "chat"};
    return QStringLiteral("QuestionKind.") + QLatin1String(names[int(kind)]);
}

QString QuestionRead::toString() const {
    QString s = QStringLiteral("QuestionRead(") + quandrel::toString(kind);
    if (definition) s += QStringLiteral(", definition");
    if (followUp) s += QStringLiteral(", followUp");
    if (strong) s += QStringLiteral(", strong");
    if (open) s += QStringLiteral(", open");
    return s + QLatin1Char(')');
}

bool soundsIronic(const QString& text) { return has(kIrony(), normalizeQuestion(text)); }

QuestionRead readQuestion(const QString& text) {
    const QString plainText = withoutDenial(matchableText(text));
    const QString q = normalizeQuestion(plainText);
    const int words = wordCount(q);
    QuestionRead r;
    const bool shortOne = words <= 8 && q.size() <= 80;
    r.strong = shortOne && has(kLeans(), q);
    r.followUp = shortOne && (r.strong || has(kLeadsOn(), q));
    r.open = plainText.contains(QLatin1Char('?')) && words > 3 && !has(kLookupLead(), q);
    r.subject = has(kSubject(), q);
    if (q.isEmpty()) r.kind = QuestionKind::command;
    else if (refusesNormalised(q)) r.kind = QuestionKind::chat;
    else if (plansAction(plainText)) r.kind = QuestionKind::command;
    else if (has(kChat(), q) || has(kIrony(), q)) r.kind = QuestionKind::chat;
    else if (words > 2 && !has(kOwnFigure(), q) && (has(kStory(), q) || has(kDoneThenWhat(), q)))
        r.kind = QuestionKind::situation;
    else if (has(kOpinion(), q)) r.kind = QuestionKind::opinion;
    else if (has(kAdvice(), q) && !has(kOnlyHelp(), q)) r.kind = QuestionKind::advice;
    else if (has(kExplain(), q)) r.kind = QuestionKind::explain;
    else if (!has(kCommandLead(), q)) r.kind = QuestionKind::lookup;
    else r.kind = QuestionKind::command;
    if (r.kind == QuestionKind::explain || r.kind == QuestionKind::lookup)
        r.definition = has(kDefinition(), q) && !has(kAdvice(), q);
    return r;
}

OracleRoute routeQuestion(const QuestionRead& read, const IntentAnswer& rule, bool afterModel, bool addsDetail) {
    const std::optional<AnswerBasis> basis = rule.notUnderstood ? std::nullopt : std::optional(rule.basis);
    if (read.followUp && afterModel && !addsDetail) {
        if (solid(basis) && read.subject) return OracleRoute::card;
        if (read.strong) return OracleRoute::model;
        if (!solid(basis)) return OracleRoute::model;
    }
    switch (read.kind) {
    case QuestionKind::command:
    case QuestionKind::lookup:
        if (rule.notUnderstood) return OracleRoute::deep;
        if (read.open && (basis == AnswerBasis::knowledge || basis == AnswerBasis::loose)) return OracleRoute::model;
        return OracleRoute::card;
    case QuestionKind::situation:
    case QuestionKind::chat:
        return OracleRoute::model;
    case QuestionKind::advice:
    case QuestionKind::explain:
    case QuestionKind::opinion:
        if (basis == AnswerBasis::reasoned || (read.definition && basis == AnswerBasis::knowledge))
            return OracleRoute::card;
        return OracleRoute::model;
    }
    return OracleRoute::model;
}

const IntentAnswer& ruleOf(const QList<IntentAnswer>& answers) {
    if (answers.size() == 1) return answers.front();
    for (const IntentAnswer& a : answers)
        if (a.basis == AnswerBasis::reasoned) return a;
    return answers.front();
}

QString asFollowUp(const QString& text) {
    const QString s = lowerE(text).trimmed();
    if (has(kFollowLead(), s)) return text;
    return QStringLiteral("и ") + text.trimmed();
}

QList<IntentStep> relatedSteps(const IntentAnswer& rule) {
    QList<IntentStep> steps;
    if (rule.notUnderstood || rule.basis == AnswerBasis::talk) return steps;
    for (const IntentStep& s : rule.steps) {
        if (s.action || s.run || s.answer) continue;
        if (!s.open && !s.url && !s.ask && !s.chart) continue;
        IntentStep copy;
        copy.label = s.label;
        copy.open = s.open;
        copy.deal = s.deal;
        copy.url = s.url;
        copy.ask = s.ask;
        copy.chart = s.chart;
        steps.append(copy);
    }
    if (steps.isEmpty()) {
        if (rule.topic == QStringLiteral("deals")) steps.append(openStep(QStringLiteral("Арбитраж"), QStringLiteral("buying")));
        if (rule.topic == QStringLiteral("sales"))
            steps.append(openStep(QStringLiteral("Статистика продаж"), QStringLiteral("sales")));
        if (rule.subject) {
            steps.append(askStep(QStringLiteral("Цены: ") + rule.subject->weapon + QLatin1Char(' ') + rule.subject->finish,
                                 skinWords(*rule.subject)));
        }
        if (rule.section) {
            bool opened = false;
            for (const IntentStep& s : steps) opened = opened || s.open == rule.section;
            if (!opened) steps.append(openStep(sectionLabel(*rule.section), *rule.section));
        }
    }
    while (steps.size() > 3) steps.removeLast();
    return steps;
}

}  // namespace quandrel
