#pragma once
// Finds web addresses whose host imitates Steam, a trading venue or the service's own site, and
// words the warning for them. Runs on the text alone; nothing is looked up on the network.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quandrel {

struct LookAlike {
    QString host;      // as found in the text, lower-cased, punycode decoded
    QString imitates;  // the genuine host it copies
    friend bool operator==(const LookAlike&, const LookAlike&) = default;
};

// The warning line, or none when the text holds no look-alike.
[[nodiscard]] std::optional<QString> phishingWarning(const QString& text);
// The look-alikes in the order their hosts first appear.
[[nodiscard]] std::vector<LookAlike> phishingLookAlikes(const QString& text);
// The distinct hosts of the text, lower-cased, in order of first appearance.
[[nodiscard]] QStringList phishingHostsIn(const QString& text);
// The part of the host under which the name is registered.
[[nodiscard]] QString phishingRegistrable(const QString& host);
// The form in which look-alike writings of a name coincide.
[[nodiscard]] QString phishingSkeleton(const QString& text);

namespace phishing_detail {
// The edit distance, or limit + 1 as soon as it is known to exceed the limit.
[[nodiscard]] int levenshtein(const QString& a, const QString& b, int limit);
// Punycode (RFC 3492) of the part of a label after "xn--"; none when it does not decode.
[[nodiscard]] std::optional<QString> punyDecode(const QString& encoded);
}  // namespace phishing_detail

}  // namespace quandrel
