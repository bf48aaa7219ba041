#pragma once
// The app's one speech output: cleans an answer's text for speaking, picks its language, hands
// it to the platform's speaker and tells the views which answer is being spoken, so a speak
// button can show its state and act as a toggle. This build's speaker is silent: it supports
// nothing and finishes every text at once, so views ask `supported` before showing controls.
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace quandrel {

class PlatformSpeaker {
public:
    virtual ~PlatformSpeaker() = default;
    [[nodiscard]] virtual bool supported() const = 0;
    // Speaks the text; onEnd runs when it has been spoken or cut short.
    virtual void speak(const QString& text, const QString& language, std::function<void()> onEnd) = 0;
    virtual void stop() = 0;
};

[[nodiscard]] std::unique_ptr<PlatformSpeaker> createPlatformSpeaker();

// "uk", "ru" or "en".
[[nodiscard]] QString speechLangOf(const QString& text);
// The text as it should be spoken: no links, marks, emoji or digit-group spaces, each line a
// sentence, at most about 600 characters cut at a sentence end where one is near.
[[nodiscard]] QString speechTextOf(const QString& text, const QString& language);

class VoiceOut final : public QObject {
    Q_OBJECT
public:
    static VoiceOut& instance();

    [[nodiscard]] bool supported();
    // The key of the answer being spoken (compared by equality), or an invalid value.
    [[nodiscard]] const QVariant& speaking() const { return _speaking; }
    void say(const QVariant& key, const QString& text);
    void stop();
    void toggle(const QVariant& key, const QString& text);

    // For tests: a speaker of one's own in place of the platform's.
    void useSpeaker(std::unique_ptr<PlatformSpeaker> speaker);

Q_SIGNALS:
    void speakingChanged(const QVariant& key);

private:
    VoiceOut() = default;
    PlatformSpeaker& speaker();
    void setSpeaking(const QVariant& key);

    std::unique_ptr<PlatformSpeaker> _speaker;
    QVariant _speaking;
    quint64 _generation = 0;
};

}  // namespace quandrel
