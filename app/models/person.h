#pragma once
// The people one can write to in the messages section (GET "/messages/people").
#include <QString>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct Person {
    QString userId;  // the id the conversation paths take
    QString displayName;
    bool online = false;
    bool isCreator = false;

    // Both texts required; the flags false when missing or null; any key of another kind fails.
    [[nodiscard]] static Person fromJson(const Json& object);
    bool operator==(const Person&) const = default;
};

// The answer: its required list `people`.
struct PeopleList {
    std::vector<Person> people;
    [[nodiscard]] static PeopleList fromJson(const Json& answer);
};

}  // namespace quandrel
