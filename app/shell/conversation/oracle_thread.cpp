#include "shell/conversation/oracle_thread.h"

#include <algorithm>

#include "l10n/desk_texts.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/talk/talk_answers.h"

namespace quandrel {

OracleEntryPtr OracleEntry::asked(const QString& question) {
    OracleEntryPtr e(new OracleEntry);
    e->_question = question;
    return e;
}

OracleEntryPtr OracleEntry::pending() {
    OracleEntryPtr e(new OracleEntry);
    e->_pending = true;
    return e;
}

OracleEntryPtr OracleEntry::answer(IntentAnswer card) {
    OracleEntryPtr e(new OracleEntry);
    e->_rules = card;
    e->_answer = std::move(card);
    return e;
}

OracleEntryPtr OracleEntry::said(const QString& text) {
    OracleEntryPtr e(new OracleEntry);
    e->_said = text;
    return e;
}

void OracleEntry::setPending(bool pending) {
    _pending = pending;
    ++_revision;
}

void OracleEntry::setAnswer(IntentAnswer card) {
    _rules = std::move(card);
    reword();
    ++_revision;
}

void OracleEntry::reword() {
    if (_rules) _answer = inLanguage(*_rules, _lang);
}

void OracleEntry::setSaid(const QString& text) {
    _said = text;
    ++_revision;
}

void OracleEntry::setAnswers(const QString& question) {
    _answers = question;
    setLanguageOf(question);
}

void OracleEntry::setLanguageOf(const QString& question) {
    _lang = questionLanguage(question);
    reword();
    ++_revision;
}

OracleThread::OracleThread(QObject* parent) : QObject(parent) {
    _entries.append(OracleEntry::said(tx(desk_texts::greeting)));
}

void OracleThread::append(OracleEntryPtr entry) {
    if (entry) _entries.append(std::move(entry));
}

void OracleThread::remove(const OracleEntryPtr& entry) { _entries.removeAll(entry); }

void OracleThread::notifyChanged() {
    if (!_disposed) Q_EMIT changed();
}

bool OracleThread::holds(const OracleEntryPtr& entry) const { return !_disposed && _entries.contains(entry); }

bool OracleThread::thinking() const {
    return std::any_of(_entries.begin(), _entries.end(), [](const OracleEntryPtr& e) { return e->isPending(); });
}

void OracleThread::dispose() {
    _disposed = true;
    disconnect(this, &OracleThread::changed, nullptr, nullptr);
}

}  // namespace quandrel
