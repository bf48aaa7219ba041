#include "services/voice_out.h"

#include <QStringList>

#include "utils/patterns.h"

namespace quandrel {
namespace {

// This system speaks nothing: each text is finished at once.
class NoVoice final : public PlatformSpeaker {
public:
    bool supported() const override { return false; }
    void speak(const QString&, const QString&, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
    void stop() override {}
};

constexpr int kMostSpoken = 600;
constexpr int kShortestCut = 200;

QString cleanLine(QString line, const QString& language) {
    line.remove(rx(QStringLiteral("^\\s{0,3}#{1,6}\\s+")));
    line.remove(rx(QStringLiteral("^\\s*>\\s?")));
    line.remove(rx(QStringLiteral("^\\s*(?:[-*+•·]|\\d{1,2}[.)])\\s+")));
    line.remove(rx(QStringLiteral("\\*\\*|__|~~|`+")));
    line.remove(rx(QStringLiteral("(?<![A-Za-z0-9_*])[*_](?=\\S)|(?<=\\S)[*_](?![A-Za-z0-9_*])")));
    line.remove(rx(QStringLiteral("[\\x{1F000}-\\x{1FAFF}\\x{2600}-\\x{27BF}\\x{2B00}-\\x{2BFF}\\x{2190}-\\x{21FF}"
                                  "\\x{2580}-\\x{259F}\\x{25A0}-\\x{25FF}\\x{FE00}-\\x{FE0F}\\x{E0020}-\\x{E007F}"
                                  "\\x{200D}\\x{20E3}]")));
    line.replace(QStringLiteral(" | "), QStringLiteral(", "));
    line.remove(rx(QStringLiteral("(?<=\\d)[\\x{00A0}\\x{202F}\\x{2009}](?=\\d{3}(?!\\d))")));
    const bool cyrillic = language == QLatin1String("ru") || language == QLatin1String("uk");
    line.replace(QStringLiteral("₽"), cyrillic ? QStringLiteral(" руб.") : QStringLiteral(" roubles"));
    line.replace(rx(QStringLiteral("[ \\t\\x{00A0}\\x{202F}\\x{2009}]+")), QStringLiteral(" "));
    line.remove(rx(QStringLiteral("\\s+(?=[,.!?:;])")));
    line = line.trimmed();
    if (line.isEmpty() || !rx(QStringLiteral("[\\p{L}\\p{N}]")).match(line).hasMatch()) return {};
    static const QString ends = QStringLiteral(".!?…:;");
    if (!ends.contains(line.back())) line.append(QLatin1Char('.'));
    return line;
}

}  // namespace

std::unique_ptr<PlatformSpeaker> createPlatformSpeaker() { return std::make_unique<NoVoice>(); }

QString speechLangOf(const QString& text) {
    if (rx(QStringLiteral("[іїєґІЇЄҐ]")).match(text).hasMatch()) return QStringLiteral("uk");
    if (rx(QStringLiteral("[а-яёА-ЯЁ]{2}")).match(text).hasMatch()) return QStringLiteral("ru");
    if (rx(QStringLiteral("[A-Za-z]")).match(text).hasMatch()) return QStringLiteral("en");
    return QStringLiteral("ru");
}

QString speechTextOf(const QString& text, const QString& language) {
    QString all = matchableText(text);
    all.remove(QLatin1Char('\r'));
    all.replace(rx(QStringLiteral("(?:https?:\\/\\/|www\\.)[^\\s<>()\"'«»]+"), true), QStringLiteral(" "));
    all.replace(rx(QStringLiteral("Instance of '[^']*'")), QStringLiteral(" "));
    QStringList kept;
    for (const QString& line : all.split(QLatin1Char('\n'))) {
        QString clean = cleanLine(line, language);
        if (!clean.isEmpty()) kept.append(clean);
    }
    QString joined = kept.join(QLatin1Char(' '));
    joined.replace(rx(QStringLiteral("\\s{2,}")), QStringLiteral(" "));
    joined = joined.trimmed();
    if (joined.size() <= kMostSpoken) return joined;

    QString cut = joined.left(kMostSpoken);
    qsizetype afterLastEnd = -1;
    auto it = rx(QStringLiteral("[.!?…](?=\\s|$)")).globalMatch(cut);
    while (it.hasNext()) afterLastEnd = it.next().capturedEnd(0);
    if (afterLastEnd >= kShortestCut) return cut.left(afterLastEnd).trimmed();
    const qsizetype lastBlank = cut.lastIndexOf(QLatin1Char(' '));
    if (lastBlank > kShortestCut) cut = cut.left(lastBlank);
    return cut.trimmed() + QStringLiteral("…");
}

VoiceOut& VoiceOut::instance() {
    static VoiceOut* const voice = new VoiceOut;  // lives for the run, like the speaker
    return *voice;
}

PlatformSpeaker& VoiceOut::speaker() {
    if (!_speaker) _speaker = createPlatformSpeaker();
    return *_speaker;
}

void VoiceOut::useSpeaker(std::unique_ptr<PlatformSpeaker> speaker) { _speaker = std::move(speaker); }

bool VoiceOut::supported() { return speaker().supported(); }

void VoiceOut::setSpeaking(const QVariant& key) {
    if (_speaking == key && _speaking.isValid() == key.isValid()) return;
    _speaking = key;
    Q_EMIT speakingChanged(_speaking);
}

void VoiceOut::say(const QVariant& key, const QString& text) {
    const QString language = speechLangOf(text);
    const QString spoken = speechTextOf(text, language);
    stop();
    if (spoken.isEmpty()) return;
    const quint64 generation = ++_generation;
    setSpeaking(key);
    speaker().speak(spoken, language, [this, generation] {
        if (_generation == generation) setSpeaking(QVariant());
    });
}

void VoiceOut::stop() {
    ++_generation;
    if (_speaking.isValid()) {
        setSpeaking(QVariant());
        speaker().stop();
    } else {
        (void)speaker();
    }
}

void VoiceOut::toggle(const QVariant& key, const QString& text) {
    if (_speaking.isValid() && _speaking == key) stop();
    else say(key, text);
}

}  // namespace quandrel
