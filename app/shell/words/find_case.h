#pragma once
// The case or collection a text names («что в кейсе гамма 2», "Chroma 2 Case", «коллекция мираж»)
// among the containers the skin origins know: Russian names are turned into the English ones,
// the talk around the name is dropped, and what is left is compared by sound.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "models/skin_origin.h"

namespace quandrel {

// A container name exactly as the origins write it, or none. The digits must be the same and
// the sound close enough; "Souvenir" packages only when a souvenir is asked for.
[[nodiscard]] std::optional<QString> findCase(const QString& text, const SkinOriginMap& origins);

// The sound key of a case text: lower case, the case talk and "&" out, phonetic, no blanks.
[[nodiscard]] QString caseCore(const QString& text);
// The plain edit distance over UTF-16 code units, no bound.
[[nodiscard]] int caseDistance(QStringView a, QStringView b);
// The Russian names of cases and collections, in the order they are tried: each pattern (whole
// words) with the English words it stands for.
[[nodiscard]] const QList<std::pair<QRegularExpression, QString>>& caseRussianNames();
// The text with every Russian name of the table replaced by " english ".
[[nodiscard]] QString withEnglishCaseNames(const QString& text);

}  // namespace quandrel
