/*
 * Times how long a tap on a changed file takes to show its diff inside a large proposal. One
 * function loads the fake server with the proposal, the team overview and a single diff; the other
 * opens a fresh panel 15 times per width, unfolds the files, taps one row and waits for the patch.
 * The answers must be in place before the first panel is built, and the file path must agree
 * between the proposal, the diff and the row looked up. Runs that miss a step add no sample, so
 * the median covers completed unfoldings only.
 */
#pragma once
// The talk bench's cases: a proposal of 500 files with a 400-line diff unfolded, at 1280 and 420 px.
// The proposal is open on screen with its files fold showing its 200 rows; a file's row is tapped
// and the time runs until its diff has come over loopback, been laid out and painted.
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <string>

#include "bench_frame.h"
#include "fake_server.h"
#include "objects/framework/obj_pieces.h"
#include "objects/team/passport_views.h"
#include "objects/team/team_proposal_object.h"

namespace quandrel::bench {

inline void serveTalkProposal(test::FakeServer& server) {
    Json files = Json::array();
    // File 1, the one tapped later, comes out as modified with 13 additions and 1 deletion. Every
    // seventh file, starting with file 0, is marked added instead.
    for (int i = 0; i < 500; ++i)
        files.push_back(Json{{"path", "app/pricing/part_" + std::to_string(i) + ".cpp"},
                             {"status", i % 7 == 0 ? "added" : "modified"},
                             {"additions", 12 + i % 40},
                             {"deletions", i % 9}});
    Json checks = Json::array();
    for (const char* c : {"rivud/секреты", "rivud/бэкенд", "rivud/приложение", "rivud/демо"})
        checks.push_back(Json{{"context", c}, {"state", "success"}, {"description", "ok"}});
    // The number must match the 44 in both proposal paths served below and in the panel's
    // constructor.
    Json p{{"number", 44},
           {"title", "Пол цены по медиане за 7 дней"},
           {"url", "https://git.example/rivud/pr/44"},
           {"author", Json{{"login", "vera"}, {"name", "Вера"}}},
           {"headSha", "9f3c2a71be5d40c8"},
           {"createdAt", "2026-12-18T09:00:00Z"},
           {"state", "open"},
           {"checks", Json{{"state", "success"}, {"items", checks}}},
           {"passport", Json{{"files", 500}, {"additions", 13000}, {"deletions", 2000}, {"risk", "medium"}}},
           {"files", files},
           {"body", "Пол цены считается по медиане за 7 дней."},
           {"timeline", Json::array()}};
    server.answerJson("GET", QStringLiteral("/team/proposals/44"), p);
    server.answerJson("GET", QStringLiteral("/team/overview"),
                      Json{{"me", Json{{"login", "boss"}, {"role", "owner"}, {"name", "Борис"}}},
                           {"proposals", Json::array()}});
    // Two header lines plus one line for each i from 2 to 399 make 2 + 398 = 400, the count the
    // timing loop demands before it accepts a run. Changing the loop bounds means changing that
    // check too.
    std::string patch = "--- a/app/pricing/part_1.cpp\n+++ b/app/pricing/part_1.cpp\n";
    for (int i = 2; i < 400; ++i) {
        // Ten hunk heads fall at 2, 42 and on to 362, each taking the place of a code line, so the
        // total stays the same.
        if (i % 40 == 2) {
            patch += "@@ -" + std::to_string(i) + ",40 +" + std::to_string(i) + ",41 @@ double floorPrice()\n";
            continue;
        }
        // The sign follows the index: 5 is a removal, 6 an addition, and 7, 8 and 9 are context.
        const char lead = i % 5 == 0 ? '-' : i % 5 == 1 ? '+' : ' ';
        patch += lead;
        patch += "    const double median = medianOf(sales, days, ";
        patch += std::to_string(i);
        patch += ");\n";
    }
    server.answerJson("GET", QStringLiteral("/team/proposals/44/diff"),
                      Json{{"path", "app/pricing/part_1.cpp"}, {"patch", patch}, {"truncated", false}});
}

inline void talkProposalCases(test::FakeServer& server) {
    serveTalkProposal(server);
    const QString row = QStringLiteral("team-file-app/pricing/part_1.cpp");
    for (int width : {1280, 420}) {
        std::vector<double> unfolded;
        for (int run = 0; run < 15; ++run) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            auto* o = new TeamProposalObject(44);
            QSignalSpy loaded(o, &TeamProposalObject::loaded);
            QSignalSpy me(o, &TeamProposalObject::meLoaded);
            area.setWidget(o);
            // The two answers may come in either order. Since wait sees only new signals, the
            // second spy is first asked whether it has already fired; otherwise an early meLoaded
            // would cost ten seconds and lose the run.
            if (!loaded.wait(10000) || (me.isEmpty() && !me.wait(10000))) continue;
            frame(area);
            // The name belongs to the fold's head, so the fold itself is reached through the
            // parent.
            QWidget* head = o->findChild<QWidget*>(QStringLiteral("fold-files"));
            auto* fold = head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
            if (!fold) continue;
            fold->toggle();
            frame(area);
            auto* file = o->findChild<ObjRow*>(row);
            if (!file) continue;
            // Scrolled into view before timing, so the scrolling and its repaint are not part of
            // the sample.
            area.ensureWidgetVisible(file);
            // What the fold's opening left posted is done before the time starts.
            QCoreApplication::processEvents();
            frame(area);
            QElapsedTimer t;
            t.start();
            file->tap();
            // The patch widget has to exist as soon as tap returns. The spy is attached before the
            // event loop runs again, so an answer delivered from the loop cannot slip past it.
            auto* patch = o->findChild<FilePatch*>();
            if (!patch) continue;
            QSignalSpy read(patch, &FilePatch::loaded);
            if (!read.wait(10000)) continue;
            frame(area);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            // A short or missing diff would paint faster and flatter the median, so only a block
            // of 400 lines counts.
            if (patch->block() && patch->block()->lines().size() == 400) unfolded.push_back(ms);
        }
        // The unfolding includes the loopback round trip of the file's read.
        report(QStringLiteral("proposal of 500 files, a 400-line diff unfolded, %1 px").arg(width), p50(unfolded), 16);
    }
}

}  // namespace quandrel::bench
