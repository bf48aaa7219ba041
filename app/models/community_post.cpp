/*
 * Reads the community board's posts from JSON: ids, name, text and time must be present, while the
 * flags fromMe, online and canDelete fall back to false.
 */
#include "models/community_post.h"

namespace quandrel {

CommunityPost CommunityPost::fromJson(const Json& o) {
    CommunityPost p;
    p.id = jr::reqString(o, "id");
    p.userId = jr::reqString(o, "userId");
    p.displayName = jr::reqString(o, "displayName");
    p.fromMe = jr::optBool(o, "fromMe", false);
    p.online = jr::optBool(o, "online", false);
    p.text = jr::reqString(o, "text");
    p.createdAt = jr::reqTimeText(o, "createdAt");
    p.canDelete = jr::optBool(o, "canDelete", false);
    return p;
}

CommunityBoard CommunityBoard::fromJson(const Json& o) { return {jr::reqListOf<CommunityPost>(o, "posts")}; }

}  // namespace quandrel
