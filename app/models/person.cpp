/*
 * Reads a person by two required texts and two flags that fall back to false, and the people list
 * from those records.
 */
#include "models/person.h"

namespace quandrel {

Person Person::fromJson(const Json& o) {
    Person p;
    p.userId = jr::reqString(o, "userId");
    p.displayName = jr::reqString(o, "displayName");
    p.online = jr::optBool(o, "online", false);
    p.isCreator = jr::optBool(o, "isCreator", false);
    return p;
}

PeopleList PeopleList::fromJson(const Json& o) { return {jr::reqListOf<Person>(o, "people")}; }

}  // namespace quandrel
