/*
 * Turns an icon's name into a glyph of the Material Icons font and draws it, either straight onto
 * a painter or into a QIcon. A name is looked up in a fixed table of code points, then through an
 * alias, and ends at a plain circle when both miss, so an unknown name still draws something.
 * glyphIcon paints through paintIcon, which uses that lookup and the sized font. The tables stay
 * unchanged once built; the small store of finished icons is the one state that changes between
 * calls.
 */
#include "theme/icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "theme/app_theme.h"
#include "theme/kept_picture.h"
#include "theme/smooth_painter.h"

namespace quandrel {
namespace {
// Code points of the names the app uses (Material Icons 6.7).
const QHash<QString, char16_t>& table() {
    // One char16_t is enough because these code points lie in Unicode's private use area, between
    // 0xE000 and 0xF8FF. A glyph above 0xFFFF would need a surrogate pair, which neither this type
    // nor the single QChar in iconGlyph can hold. Names are matched whole and with their case. A
    // name listed twice, such as link_off or more_vert, leaves one entry, so its lines must carry
    // the same code point. The hash is filled on the first call and shared by later ones.
    static const QHash<QString, char16_t> t{
        // the selling-health tabs' rows and empty views
        {QStringLiteral("balance"), char16_t(0xeaf6)},
        {QStringLiteral("query_stats"), char16_t(0xe4fc)},
        {QStringLiteral("calendar_view_week"), char16_t(0xefe8)},
        {QStringLiteral("hourglass_disabled"), char16_t(0xef53)},
        // the venue deposits screen
        {QStringLiteral("date_range"), char16_t(0xe916)},
        // the messages screen
        {QStringLiteral("badge"), char16_t(0xea67)},
        {QStringLiteral("person_search"), char16_t(0xf106)},
        {QStringLiteral("chat_bubble_outline"), char16_t(0xe0cb)},
        // the accounts dashboard, the health issues and one account's detail
        {QStringLiteral("more_vert"), char16_t(0xe5d4)},
        {QStringLiteral("troubleshoot"), char16_t(0xe1d2)},
        {QStringLiteral("stop"), char16_t(0xe047)},
        {QStringLiteral("verified"), char16_t(0xef76)},
        {QStringLiteral("pan_tool"), char16_t(0xe925)},
        {QStringLiteral("person_off"), char16_t(0xe510)},
        {QStringLiteral("stop_circle"), char16_t(0xef71)},
        {QStringLiteral("cancel"), char16_t(0xe5c9)},
        {QStringLiteral("pending_actions"), char16_t(0xf1bb)},
        {QStringLiteral("link_off"), char16_t(0xe16f)},
        {QStringLiteral("wifi_off"), char16_t(0xe648)},
        {QStringLiteral("sync_problem"), char16_t(0xe629)},
        {QStringLiteral("undo"), char16_t(0xe166)},
        {QStringLiteral("sort"), char16_t(0xe164)},
        {QStringLiteral("blur_on"), char16_t(0xe3a5)},
        {QStringLiteral("search_off"), char16_t(0xea76)},
        {QStringLiteral("select_all"), char16_t(0xe162)},
        {QStringLiteral("deselect"), char16_t(0xebb6)},
        {QStringLiteral("done_all"), char16_t(0xe877)},
        {QStringLiteral("upload"), char16_t(0xf09b)},
        {QStringLiteral("favorite"), char16_t(0xe87d)},
        {QStringLiteral("pie_chart"), char16_t(0xe6c4)},
        {QStringLiteral("arrow_downward"), char16_t(0xe5db)},
        {QStringLiteral("build"), char16_t(0xe869)},
        {QStringLiteral("schedule"), char16_t(0xe8b5)},
        {QStringLiteral("checklist"), char16_t(0xe6b1)},
        // the blocker gate and its fix cards
        // the settings object's buttons
        {QStringLiteral("delete"), char16_t(0xe872)},
        {QStringLiteral("file_download"), char16_t(0xe2c4)},
        {QStringLiteral("file_upload"), char16_t(0xe2c6)},
        {QStringLiteral("group"), char16_t(0xe7ef)},
        {QStringLiteral("key_off"), char16_t(0xeb84)},
        {QStringLiteral("link_off"), char16_t(0xe16f)},
        {QStringLiteral("mail"), char16_t(0xe158)},
        {QStringLiteral("savings"), char16_t(0xe2eb)},
        {QStringLiteral("vpn_key"), char16_t(0xe0da)},
        {QStringLiteral("block"), char16_t(0xe14b)},
        {QStringLiteral("send"), char16_t(0xe163)},
        {QStringLiteral("info"), char16_t(0xe88e)},
        {QStringLiteral("search"), char16_t(0xe8b6)},
        {QStringLiteral("call_merge"), char16_t(0xe0b3)},
        {QStringLiteral("expand_less"), char16_t(0xe5ce)},
        {QStringLiteral("expand_more"), char16_t(0xe5cf)},
        {QStringLiteral("lock"), char16_t(0xe897)},
        {QStringLiteral("login"), char16_t(0xea77)},
        {QStringLiteral("logout"), char16_t(0xe9ba)},
        // the chat corner menu
        {QStringLiteral("list"), char16_t(0xe896)},
        {QStringLiteral("task_alt"), char16_t(0xe2e6)},
        {QStringLiteral("no_encryption"), char16_t(0xe641)},
        {QStringLiteral("visibility_off"), char16_t(0xe8f5)},
        {QStringLiteral("visibility"), char16_t(0xe8f4)},
        {QStringLiteral("ac_unit"), char16_t(0xeb3b)},
        {QStringLiteral("account_balance_wallet"), char16_t(0xe850)},
        {QStringLiteral("add"), char16_t(0xe145)},
        {QStringLiteral("add_box"), char16_t(0xe146)},
        {QStringLiteral("adjust"), char16_t(0xe39e)},
        {QStringLiteral("arrow_forward"), char16_t(0xe5c8)},
        {QStringLiteral("back_hand"), char16_t(0xe764)},
        {QStringLiteral("bolt"), char16_t(0xea0b)},
        {QStringLiteral("bookmark"), char16_t(0xe866)},
        {QStringLiteral("call_made"), char16_t(0xe0b2)},
        {QStringLiteral("call_received"), char16_t(0xe0b5)},
        {QStringLiteral("check"), char16_t(0xe5ca)},
        {QStringLiteral("check_circle"), char16_t(0xe86c)},
        {QStringLiteral("chevron_right"), char16_t(0xe5cc)},
        {QStringLiteral("circle"), char16_t(0xef4a)},
        {QStringLiteral("close"), char16_t(0xe5cd)},
        {QStringLiteral("collections_bookmark"), char16_t(0xe431)},
        {QStringLiteral("compare"), char16_t(0xe3b9)},
        {QStringLiteral("compare_arrows"), char16_t(0xe915)},
        {QStringLiteral("content_copy"), char16_t(0xe14d)},
        {QStringLiteral("content_paste"), char16_t(0xe14f)},
        {QStringLiteral("content_cut"), char16_t(0xe14e)},
        {QStringLiteral("currency_exchange"), char16_t(0xeb70)},
        {QStringLiteral("delete_outline"), char16_t(0xe92e)},
        {QStringLiteral("dialpad"), char16_t(0xe0bc)},
        {QStringLiteral("diamond"), char16_t(0xead5)},
        {QStringLiteral("error_outline"), char16_t(0xe001)},
        {QStringLiteral("event_repeat"), char16_t(0xeb7b)},
        {QStringLiteral("fact_check"), char16_t(0xf0c5)},
        {QStringLiteral("filter_center_focus"), char16_t(0xe3dc)},
        {QStringLiteral("forum"), char16_t(0xe0bf)},
        {QStringLiteral("front_hand"), char16_t(0xe769)},
        {QStringLiteral("gps_fixed"), char16_t(0xe1b3)},
        {QStringLiteral("grain"), char16_t(0xe3ea)},
        {QStringLiteral("groups"), char16_t(0xf233)},
        {QStringLiteral("help"), char16_t(0xe887)},
        {QStringLiteral("help_outline"), char16_t(0xe8fd)},
        {QStringLiteral("history"), char16_t(0xe889)},
        {QStringLiteral("history_toggle_off"), char16_t(0xf17d)},
        {QStringLiteral("horizontal_rule"), char16_t(0xf108)},
        {QStringLiteral("hourglass_bottom"), char16_t(0xea5c)},
        {QStringLiteral("hourglass_top"), char16_t(0xea5b)},
        {QStringLiteral("calendar_month"), char16_t(0xebcc)},
        {QStringLiteral("image"), char16_t(0xe3f4)},
        {QStringLiteral("inbox"), char16_t(0xe156)},
        {QStringLiteral("indeterminate_check_box"), char16_t(0xe909)},
        {QStringLiteral("insights"), char16_t(0xf092)},
        {QStringLiteral("inventory_2"), char16_t(0xe1a1)},
        {QStringLiteral("link"), char16_t(0xe157)},
        {QStringLiteral("local_fire_department"), char16_t(0xef55)},
        {QStringLiteral("local_shipping"), char16_t(0xe558)},
        {QStringLiteral("menu_book"), char16_t(0xea19)},
        {QStringLiteral("monitor_heart"), char16_t(0xeaa2)},
        {QStringLiteral("more_horiz"), char16_t(0xe5d3)},
        {QStringLiteral("north"), char16_t(0xf1e0)},
        {QStringLiteral("north_east"), char16_t(0xf1e1)},
        {QStringLiteral("open_in_new"), char16_t(0xe89e)},
        {QStringLiteral("password"), char16_t(0xf042)},
        {QStringLiteral("play_circle"), char16_t(0xe1c4)},
        {QStringLiteral("power_settings_new"), char16_t(0xe8ac)},
        {QStringLiteral("radar"), char16_t(0xf04e)},
        {QStringLiteral("radio_button_unchecked"), char16_t(0xe836)},
        {QStringLiteral("receipt_long"), char16_t(0xef6e)},
        {QStringLiteral("refresh"), char16_t(0xe5d5)},
        {QStringLiteral("replay_circle_filled"), char16_t(0xe9d8)},
        {QStringLiteral("rocket_launch"), char16_t(0xeb9b)},
        {QStringLiteral("scatter_plot"), char16_t(0xe268)},
        {QStringLiteral("sell"), char16_t(0xf05b)},
        {QStringLiteral("lock_clock"), char16_t(0xef57)},
        // the skins board's paused state and its empty stock
        {QStringLiteral("pause"), char16_t(0xe034)},
        {QStringLiteral("remove_shopping_cart"), char16_t(0xe928)},
        {QStringLiteral("shield"), char16_t(0xe9e0)},
        {QStringLiteral("shopping_cart"), char16_t(0xe8cc)},
        // the buy board's queue toggles
        {QStringLiteral("add_shopping_cart"), char16_t(0xe854)},
        {QStringLiteral("shopping_cart_checkout"), char16_t(0xeb88)},
        {QStringLiteral("show_chart"), char16_t(0xe6e1)},
        {QStringLiteral("south"), char16_t(0xf1e3)},
        {QStringLiteral("south_east"), char16_t(0xf1e4)},
        {QStringLiteral("stacked_line_chart"), char16_t(0xf22b)},
        {QStringLiteral("storefront"), char16_t(0xea12)},
        {QStringLiteral("straighten"), char16_t(0xe41c)},
        {QStringLiteral("support_agent"), char16_t(0xf0e2)},
        {QStringLiteral("trending_down"), char16_t(0xe8e3)},
        {QStringLiteral("trending_up"), char16_t(0xe8e5)},
        {QStringLiteral("upload_file"), char16_t(0xe9fc)},
        {QStringLiteral("view_column"), char16_t(0xe8ec)},
        {QStringLiteral("warning"), char16_t(0xe002)},
        {QStringLiteral("warning_amber"), char16_t(0xf083)},
        {QStringLiteral("water_drop"), char16_t(0xe798)},
        {QStringLiteral("waves"), char16_t(0xe176)},
        {QStringLiteral("arrow_back"), char16_t(0xe5c4)},
        {QStringLiteral("brightness_auto"), char16_t(0xe1ab)},
        {QStringLiteral("dark_mode"), char16_t(0xe51c)},
        {QStringLiteral("light_mode"), char16_t(0xe518)},
        {QStringLiteral("mark_email_unread"), char16_t(0xf18a)},
        {QStringLiteral("phonelink_lock"), char16_t(0xe0dc)},
        {QStringLiteral("play_arrow"), char16_t(0xe037)},
        {QStringLiteral("settings"), char16_t(0xe8b8)},
        // the desktop sections
        {QStringLiteral("speed"), char16_t(0xe9e4)},
        {QStringLiteral("shopping_bag"), char16_t(0xf1cc)},
        {QStringLiteral("public"), char16_t(0xe80b)},
        {QStringLiteral("payments"), char16_t(0xef63)},
        {QStringLiteral("notifications"), char16_t(0xe7f4)},
        {QStringLiteral("health_and_safety"), char16_t(0xe1d5)},
        {QStringLiteral("verified_user"), char16_t(0xe8e8)},
        {QStringLiteral("percent"), char16_t(0xeb58)},
        {QStringLiteral("vpn_lock"), char16_t(0xe62f)},
        // the guide and the VPN objects
        {QStringLiteral("school"), char16_t(0xe80c)},
        {QStringLiteral("replay"), char16_t(0xe042)},
        {QStringLiteral("download"), char16_t(0xf090)},
        {QStringLiteral("bar_chart"), char16_t(0xe26b)},
        {QStringLiteral("inventory"), char16_t(0xe179)},
        {QStringLiteral("account_balance"), char16_t(0xe84f)},
        {QStringLiteral("dashboard"), char16_t(0xe871)},
        // The small banners and their dialogs.
        {QStringLiteral("auto_mode"), char16_t(0xec20)},
        {QStringLiteral("code"), char16_t(0xe86f)},
        {QStringLiteral("do_not_disturb_on"), char16_t(0xe644)},
        {QStringLiteral("error"), char16_t(0xe000)},
        {QStringLiteral("key"), char16_t(0xe73c)},
        {QStringLiteral("open_in_browser"), char16_t(0xe89d)},
        {QStringLiteral("system_update"), char16_t(0xe62a)},
        {QStringLiteral("tune"), char16_t(0xe429)},
        // The sales list: a trade exported for a dispute.
        {QStringLiteral("gavel"), char16_t(0xe90e)},
        // The desktop's window frames, their drop preview and the waiting body.
        {QStringLiteral("open_in_full"), char16_t(0xf1ce)},
        {QStringLiteral("close_fullscreen"), char16_t(0xf1cf)},
        {QStringLiteral("change_history"), char16_t(0xe86b)},
        {QStringLiteral("swap_horiz"), char16_t(0xe8d4)},
        // The desktop's taskbar, its menus and the pinned tiles.
        {QStringLiteral("desktop_windows"), char16_t(0xe30c)},
        {QStringLiteral("star"), char16_t(0xe838)},
        {QStringLiteral("west"), char16_t(0xf1e6)},
        {QStringLiteral("east"), char16_t(0xf1df)},
        {QStringLiteral("account_circle"), char16_t(0xe853)},
        {QStringLiteral("devices"), char16_t(0xe1b1)},
        {QStringLiteral("unfold_less"), char16_t(0xe5d6)},
        {QStringLiteral("unfold_more"), char16_t(0xe5d7)},
        // the classic conversation and its answer cards
        {QStringLiteral("add_a_photo"), char16_t(0xe439)},
        {QStringLiteral("arrow_upward"), char16_t(0xe5d8)},
        {QStringLiteral("delete_sweep"), char16_t(0xe16c)},
        {QStringLiteral("keyboard_tab"), char16_t(0xe31c)},
        {QStringLiteral("lightbulb"), char16_t(0xe0f0)},
        {QStringLiteral("lightbulb_outline"), char16_t(0xe90f)},
        {QStringLiteral("push_pin"), char16_t(0xf10d)},
        {QStringLiteral("thumb_down"), char16_t(0xe8db)},
        {QStringLiteral("thumb_down_off_alt"), char16_t(0xe9f2)},
        {QStringLiteral("thumb_up"), char16_t(0xe8dc)},
        {QStringLiteral("thumb_up_off_alt"), char16_t(0xe9f3)},
        {QStringLiteral("translate"), char16_t(0xe8e2)},
        // the console look
        {QStringLiteral("keyboard_return"), char16_t(0xe31b)},
        {QStringLiteral("memory"), char16_t(0xe322)},
        // the desk chat's panes, layout menu and column switch
        {QStringLiteral("crop_square"), char16_t(0xe3c6)},
        {QStringLiteral("vertical_split"), char16_t(0xe949)},
        {QStringLiteral("grid_view"), char16_t(0xe9b0)},
        {QStringLiteral("view_sidebar"), char16_t(0xf114)},
        {QStringLiteral("view_week"), char16_t(0xe8f3)},
        {QStringLiteral("notes"), char16_t(0xe26c)},
        {QStringLiteral("check_box"), char16_t(0xe834)},
        {QStringLiteral("check_box_outline_blank"), char16_t(0xe835)},
        {QStringLiteral("chevron_left"), char16_t(0xe5cb)},
        // the stream look's tiles and understood line
        {QStringLiteral("person_outline"), char16_t(0xe7ff)},
        // the collaborators object
        {QStringLiteral("person_add"), char16_t(0xe7fe)},
        {QStringLiteral("person_remove"), char16_t(0xef66)},
        {QStringLiteral("local_offer"), char16_t(0xe54e)},
        {QStringLiteral("auto_awesome"), char16_t(0xe65f)},
        {QStringLiteral("edit"), char16_t(0xe3c9)},
        // the inline panels' failure mark
        {QStringLiteral("cloud_off"), char16_t(0xe2c1)},
        // the question templates panel
        {QStringLiteral("star_border"), char16_t(0xe83a)},
        // the venue browser's bar and the venue sites
        {QStringLiteral("minimize"), char16_t(0xe931)},
        {QStringLiteral("more_vert"), char16_t(0xe5d4)},
        {QStringLiteral("local_mall"), char16_t(0xe54c)},
        {QStringLiteral("sports_esports"), char16_t(0xea28)},
        // the desk ribbon's list button and a waiting chip
        {QStringLiteral("view_agenda"), char16_t(0xe8e9)},
        {QStringLiteral("hourglass_empty"), char16_t(0xe88b)},
        // the sales report's pills, its buyer chip and the report menus
        {QStringLiteral("loop"), char16_t(0xe028)},
        {QStringLiteral("people"), char16_t(0xe7fb)},
        {QStringLiteral("receipt"), char16_t(0xe8b0)},
        {QStringLiteral("repeat"), char16_t(0xe040)},
        {QStringLiteral("arrow_drop_down"), char16_t(0xe5c5)},
        // the quiet losses and the recap slides
        {QStringLiteral("handshake"), char16_t(0xebcb)},
        {QStringLiteral("price_change"), char16_t(0xf04a)},
        {QStringLiteral("low_priority"), char16_t(0xe16d)},
        {QStringLiteral("emoji_events"), char16_t(0xea23)},
        {QStringLiteral("celebration"), char16_t(0xea65)},
    };
    return t;
}
// Names of newer icon sets the font does not carry, mapped to their nearest glyph.
const QHash<QString, QString>& aliases() {
    // The name on the right must be a key of the table itself, because an alias is followed once
    // and not through a second alias. groups_2 leads to groups and so to 0xF233. The table is
    // asked first, so an alias for a name it already holds would have no effect.
    static const QHash<QString, QString> a{{QStringLiteral("groups_2"), QStringLiteral("groups")}};
    return a;
}
}  // namespace

// Tells whether iconGlyph would find the name, directly or by alias, instead of falling back to
// the circle. iconGlyph gives no sign of that fallback, so a caller that treats unknown names
// differently has to ask here. A name without an alias yields a null string from value(); the
// table has no empty key, so the second test then fails without a separate check.
bool hasIcon(const QString& name) {
    return table().contains(name) || table().contains(aliases().value(name));
}

// Tries the name itself, then its alias, then circle, each step only when the one before missed.
// bolt gives 0xEA0B at once, groups_2 gives 0xF233 at the second step, and a name found nowhere
// gives 0xEF4A. The result is a string of one character that shows the icon only in the font from
// iconFont; other fonts give private use code points no agreed meaning.
QString iconGlyph(const QString& name) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) it = table().constFind(aliases().value(name));
    // This entry has to stay in the table: the next line dereferences the iterator without another
    // check, and with circle gone an unknown name would read at the end of the hash.
    if (it == table().constEnd()) it = table().constFind(QStringLiteral("circle"));
    return QString(QChar(*it));
}

// Qt resolves the family by name, so the icon font must be known to its font database before an
// icon is drawn; otherwise another family is substituted and the code points show as boxes or
// foreign signs. The size is in pixels, not points, which ties it directly to the box being
// filled.
QFont iconFont(qreal pixelSize) {
    QFont f(QStringLiteral("Material Icons"));
    setFontPixelSize(f, pixelSize);
    // Hinting would pull the outlines towards whole pixels and could change the strokes from one
    // size to the next.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Draws the glyph centred, with the box's shorter side as the font size so that it fits both ways.
// In a box 40 wide and 24 high the font is 24 pixels, which leaves about 8 free at the left and
// right. The box is in the painter's current coordinates, so its transform and opacity apply to
// the icon too. Saving and restoring keeps the icon font and colour out of whatever the caller
// draws next.
void paintIcon(QPainter& p, const QRectF& box, const QString& name, const QColor& color) {
    p.save();
    p.setFont(iconFont(std::min(box.width(), box.height())));
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, iconGlyph(name));
    p.restore();
}

// Returns an icon of size × size logical pixels, painted for the given device pixel ratio. A
// stored picture is used when name, colour, size and ratio all match; otherwise one is painted and
// stored. The store has no lock and QPixmap belongs to the GUI thread, so calls must come from
// there. The returned QIcon shares its data with the stored one and stays valid after the store
// lets go of it.
QIcon glyphIcon(const QString& name, const QColor& color, int size, qreal dpr) {
    // Rows of a list ask for the same icon each: they share one picture. The few kinds kept are
    // let go together when more come.
    static QHash<QString, QIcon> made;
    constexpr qsizetype kKept = 16;
    // Holds everything that changes the picture; a new parameter that affects the drawing must
    // join it, or a call could get a picture made for another value. The colour includes its
    // alpha: add in 0xFF2EE6F0 at size 18 and ratio 2 becomes add/ff2ee6f0/18/2. The slashes keep
    // the numbers apart, since size 1 at ratio 21 and size 12 at ratio 1 would otherwise both end
    // in 121. Ratios are written with six significant digits.
    const QString key = name % QLatin1Char('/') % QString::number(color.rgba(), 16) % QLatin1Char('/') %
                        QString::number(size) % QLatin1Char('/') % QString::number(dpr);
    if (const auto it = made.constFind(key); it != made.constEnd()) return *it;
    // Reached only after a miss, so a repeated request does not empty the store. With 16 pictures
    // held, a request for another kind drops them all and the store starts again with the new one,
    // which keeps it at 16 or fewer. Use is not tracked: a picture asked for often goes with the
    // rest and is painted again on its next request.
    if (made.size() >= kKept) made.clear();
    // Sized in device pixels with any fraction cut off: size 18 takes 36 at ratio 2, 27 at 1.5,
    // and 22 at 1.25, where the product is 22.5.
    QPixmap pm(int(size * dpr), int(size * dpr));
    // Must come before the painter opens. A painter on a pixmap with a ratio works in logical
    // units, which is why the box below is size wide; without the ratio, the glyph at ratio 2
    // would sit in the top left quarter.
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap has undefined contents and the glyph covers only part of it, so the rest has
    // to be cleared first.
    pm.fill(Qt::transparent);
    SmoothPainter p(&pm);
    paintIcon(p, QRectF(0, 0, size, size), name, color);
    // Closes the painter by hand. Left to its destructor, it would still be open on the pixmap
    // while the return line hands that pixmap on and builds the icon.
    p.end();
    return *made.insert(key, QIcon(keptPicture(pm)));
}

}  // namespace quandrel
