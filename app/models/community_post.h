#pragma once
// One post of the community board shared by the users of the service.
#include <QDateTime>
#include <QString>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct CommunityPost {
    QString id;
    QString userId;
    QString displayName;
    bool fromMe = false;
    bool online = false;
    QString text;
    QDateTime createdAt;
    bool canDelete = false;

    // The texts and the time are required; a time that does not parse fails the reading.
    [[nodiscard]] static CommunityPost fromJson(const Json& object);
};

// The answer of GET "/messages/community": its required list `posts`.
struct CommunityBoard {
    std::vector<CommunityPost> posts;
    [[nodiscard]] static CommunityBoard fromJson(const Json& answer);
};

}  // namespace quandrel
