#pragma once
// Skin names as people type them («ак редлайн фт», «нож градиент») resolved to one catalogue
// name, with the wear, StatTrak and souvenir words found on the way; name completions while the
// user types; the phonetic key and the bounded edit distance names are compared with.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <optional>

namespace quandrel {

// A lower-case Latin spelling in which Cyrillic and English spellings of one sound meet.
[[nodiscard]] QString phonetic(const QString& text);
// Lower case with the English "ce/ci/cy" and silent-e rules applied.
[[nodiscard]] QString englishSound(const QString& text);
// The edit distance of a and b when it is at most limit, else limit + 1.
[[nodiscard]] int boundedLevenshtein(QStringView a, QStringView b, int limit);

struct SkinMatch final {
    QString weapon;
    QString finish;
    std::optional<QString> wear;  // "Field-Tested"
    bool statTrak = false;
    bool souvenir = false;
    double score = 0;

    [[nodiscard]] QString base() const { return weapon + QStringLiteral(" | ") + finish; }
    [[nodiscard]] bool starred() const;
    // The market name; a given wear is shown in place of the match's own.
    [[nodiscard]] QString fullName(const std::optional<QString>& wearShown = std::nullopt) const;
    [[nodiscard]] SkinMatch withWear(const std::optional<QString>& newWear) const;
    bool operator==(const SkinMatch&) const = default;
};

class SkinCatalog final {
public:
    // Keys of the rarities file ("AK-47 | Redline"), in file order: the order breaks ties.
    explicit SkinCatalog(const QStringList& keys);

    // The run's catalogue from the shipped skin data, built once; a failure keeps nothing.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<SkinCatalog>> load();

    // The skin named in the text, or nothing; every answer is cached per exact text (256).
    [[nodiscard]] std::optional<SkinMatch> resolve(const QString& text);
    // One reading without the cache; with endings, Russian case endings are cut first.
    [[nodiscard]] std::optional<SkinMatch> resolveOnce(const QString& text, bool endings = false) const;
    // At most three names whose finish begins like the word being typed.
    [[nodiscard]] QStringList startingWith(const QString& input) const;
    [[nodiscard]] qsizetype size() const { return qsizetype(_skins.size()); }
    [[nodiscard]] qsizetype cacheSize() const { return qsizetype(_cache.size()); }
    static constexpr int kCacheLimit = 256;

    struct Skin {
        QString weapon;
        QString finish;
        QString key;
        QString squashed;
        QStringList keyWords;
        QStringList longWords;
        QString weaponWords;
        QString weaponWordsSquashed;
        bool isKnife = false;
        int rank = 99;
    };

private:
    [[nodiscard]] bool passesKinds(const Skin& skin, const QStringList& kinds) const;

    std::vector<Skin> _skins;
    std::list<std::pair<QString, std::optional<SkinMatch>>> _cache;  // oldest first
    QHash<QString, std::list<std::pair<QString, std::optional<SkinMatch>>>::iterator> _cacheIndex;
};

// (name, completed input) for each name of startingWith; empty without a catalogue.
[[nodiscard]] QList<QPair<QString, QString>> skinCompletionsFor(const QString& input, const SkinCatalog* catalog);

}  // namespace quandrel
