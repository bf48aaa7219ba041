/*
 * Puts the newcomer guide together as plain data and carries out its outside actions. guideSteps
 * turns the raw texts into GuideStep records through guideText, then attaches links and clips by
 * position in the list. guideClipUrl and guideGo take the clip ids and addresses such records
 * carry and turn them into a file address or a browser call.
 */
#include "screens/home/guide_steps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <cmath>

#include "l10n/guide_texts.h"
#include "platform/system_browser.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

namespace gt = guideTexts;

// The address written without its scheme, as the note shows it.
QString guideStepsWithoutScheme(const QString& address) {
    const int at = address.indexOf(QStringLiteral("://"));
    return at < 0 ? address : address.mid(at + 3);
}

}  // namespace

QString guideText(const Text& text, bool english) {
    QString s = QString::fromUtf8(english ? text.en : text.ru);
    // The closing brace is part of each marker, so "{aim}" cannot match inside "{aimName}". A
    // marker not listed here stays in the text as written.
    s.replace(QStringLiteral("{market}"), kMarketHost);
    s.replace(QStringLiteral("{aimName}"), kAimMarketName);
    s.replace(QStringLiteral("{aim}"), kAimMarketHost);
    s.replace(QStringLiteral("{tradeit}"), kTradeitHost);
    s.replace(QStringLiteral("{avan}"), kAvanHost);
    return s;
}

QList<GuideStep> guideSteps(const QString& language) {
    // An exact match: "EN" or "en-US" would give the Russian texts.
    const bool en = language == QLatin1String("en");
    const auto link = [en](const Text& label, const QString& address) { return GuideLink{guideText(label, en), address}; };
    const auto clip = [en](const Text& label, const char* id) { return GuideClip{guideText(label, en), QString::fromLatin1(id)}; };
    QList<GuideStep> steps;
    for (const gt::StepText& s : gt::kSteps) steps.append(GuideStep{guideText(s.title, en), guideText(s.body, en), {}, {}});
    // The numbers are zero-based positions in gt::kSteps, so steps[2] is the third step. Inserting
    // or moving a step there means renumbering these lines, and index 19 needs at least twenty
    // entries.
    steps[2].links = {link(gt::kSteamJoin, kSteamJoinAddress)};
    steps[3].links = {link(gt::kWebApp, kWebAppAddress)};
    steps[4].links = {link(gt::kSellingVenue, kMarketAddress), link(gt::kTradeLink, kSteamTradePrivacyAddress)};
    steps[5].links = {link(gt::kApiPage, kMarketApiKeyAddress)};
    steps[7].links = {link(gt::kBuyingVenue, kLisSkinsAddress), link(gt::kAimRoubles, kAimMarketAddress),
                      link(gt::kTradeitSwaps, kTradeitAddress), link(gt::kWaxpeer, kWaxpeerAddress),
                      link(gt::kAvan, kAvanAddress)};
    steps[8].links = {link(gt::kWebApp, kWebAppAddress)};
    steps[8].clips = {clip(gt::kClipSetup, "setup")};
    steps[11].clips = {clip(gt::kClipPlan, "plan"), clip(gt::kClipPlanEdit, "plan-edit")};
    steps[12].clips = {clip(gt::kClipArbitrage, "arbitrage")};
    steps[15].links = {link(gt::kTradeitSwaps, kTradeitAddress)};
    steps[17].clips = {clip(gt::kClipSkins, "skins"), clip(gt::kClipSales, "sales")};
    steps[19].clips = {clip(gt::kClipFee, "fee")};
    return steps;
}

QString guideClipUrl(const QString& clip, double width) {
    // Width 599.5 with clip "setup" ends in "setup-phone.mp4", width 600 in "setup-desktop.mp4".
    const bool phone = !std::isnan(width) && width < 600;
    return kGuideClipsAddress + clip + QLatin1Char('-') + (phone ? QStringLiteral("phone") : QStringLiteral("desktop")) +
           QStringLiteral(".mp4");
}

QString guideSiteNote(bool english) {
    return guideText(gt::kFullVersion, english) + QStringLiteral(": ") + guideStepsWithoutScheme(kGuidePageAddress);
}

void guideGo(const QString& address, const std::function<void()>& copied) {
    if (SystemBrowser::open(QUrl(address))) return;
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(address);
    if (copied) copied();
}

}  // namespace quandrel
