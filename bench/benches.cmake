# The benchmarks over the app's layers, one folder each under bench/. They are defined from
# tests/ (this file is included there) so that they compile with the test support's precompiled
# header: Qt's test macros carry the defining folder, and a header built for another folder's
# defines is not used. The programs still land in <build>/bench/<area>/.
function(quandrel_bench area name)
  set(sources "")
  foreach(s ${ARGN})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/bench/${area}/${s})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/${area})
  target_precompile_headers(${name} REUSE_FROM test_support_core)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/${area})
endfunction()

# The accounts dashboard over 200 accounts, 600 issues and 200 blockers at 1280 and 420 px: the
# list made again after a health answer, every problem and the order, and the logs tab taking a
# live line at 300 lines.
quandrel_bench(accounts bench_accounts bench_accounts.cpp)

# A 40-line answer card of every line kind built, laid out and painted at 1280 and 420 px.
quandrel_bench(answer_lines bench_answer_lines bench_answer_lines.cpp)

# The sales statistics screen over 3,000 sales at 1280 px (a head sort, the rows scrolled) and
# 420 px (the lines scrolled), and 2,000 trade rounds scrolled.
quandrel_bench(analytics bench_report_screens bench_report_screens.cpp)

# The «Арбитраж» board over 500 and 3,000 rows at 1280 and 420 px: opened, a keystroke, an order, a
# sort, a row opened, every row scrolled, the minute's refresh, the rows alive.
quandrel_bench(buy bench_buy_board bench_buy_board.cpp)

# The skins board over 500 and 3,000 rows at 1280 (the table) and 420 px (the rows): opened, a
# search keystroke, a pill, a head sort, every line scrolled, the venue links of the lines made.
quandrel_bench(skins bench_skins_board bench_skins_board.cpp)

# The case finder over the shipped skin origins: the p50 per typed case name and the containers
# it looks through.
quandrel_bench(cases bench_cases bench_cases.cpp)

# The conversation: each typed request of the router bench's table to the layer that takes it, and
# the view's redraw after an answer settles with 30 and 300 entries.
quandrel_bench(conversation bench_conversation bench_conversation.cpp)

# The desk chat with 60 answers at 1280 and 420 px: the keystroke redraw, the widgets made while
# typing and a move to another answer.
quandrel_bench(desk bench_desk_chat bench_desk_chat.cpp)

# The balances screen over 200 accounts in three currencies at 1280 and 420 px: opened and
# reloaded; the venue deposits ledger at 2,000 top-ups taking a keystroke in an amount field.
quandrel_bench(funds bench_funds bench_funds.cpp)

# The business report of 90 days at 1280 and 420 px and its heatmap; the users administration
# over 500 customers: opened, a search keystroke, a scroll frame.
quandrel_bench(reports bench_reports bench_reports.cpp)

# The idle demo desk at 1920 × 1080: its repaint cost, CPU and wake-ups, normal and economy.
quandrel_bench(desktop bench_desktop_idle bench_desktop_idle.cpp)

# The gateway's cost: GETs through ApiClient with all its steps against a bare QNetworkAccessManager.
quandrel_bench(gateway bench_gateway bench_gateway.cpp)

# The classic home from a full kept copy at 1280 (two panes) and 420 px: built and painted, and
# its blocks made again after a change of the accounts.
quandrel_bench(home bench_home bench_home.cpp)

# The messages screen's thread of 500 messages at 1280 and 420 px: opened to its end and every
# message scrolled; the chats list of 1,000 conversations opened; each p50 beside its aim.
quandrel_bench(messages bench_messages bench_messages.cpp)

# The object panels: the skins object over a cached 500-row board at 1280 and 420 px (opened, a
# tab switch, every row scrolled), the money object opened, 3,000 sales sorted; each p50 beside its aim.
quandrel_bench(objects bench_objects bench_objects.cpp)

# One account's panels: the inventory of 2,000 groups and 300 locked skins at 1280 and 420 px
# (opened, a search keystroke, a filter switch, 40 rows more), the account log of 200 lines (opened,
# a level switch), a Guard code clock tick and a hidden clock's 60 ticks; each p50 beside its aim.
quandrel_bench(objects bench_account_objects bench_account_objects.cpp bench_frame.h)

# The performance object over a 90-day report of 400 skins with every fold open, opened and
# painted at 1280 and 420 px; p50 beside its aim.
quandrel_bench(objects bench_performance_object bench_performance_object.cpp bench_frame.h)

# The accounts and settings objects: the accounts object over 60 accounts (opened, a live "status"
# rebuild), the settings object (opened, a fold opened) at 1280 and 420 px and the setup object
# hidden for 10 ticks; each p50 beside its aim.
quandrel_bench(objects bench_accounts_settings bench_accounts_settings.cpp bench_frame.h bench_settings_cases.h)

# The operator's office objects: the administration object over 500 customers at 1280 and 420 px
# (opened, a search keystroke, a detail opened); each p50 beside its aim.
quandrel_bench(objects bench_office_objects bench_office_objects.cpp bench_frame.h)

# The team room's screens: a silent poll over 300 tasks and 60 proposals, the wide board painted,
# a 200 KB patch read and a 20,000-line diff scrolled.
quandrel_bench(team bench_team bench_team.cpp)

# The conversation, team and report objects: a 3,000-message thread, the board over 5 × 300 tasks,
# a 2,000-event feed, a proposal of 500 files with a 400-line diff, «Все круги» with 200 rows, at
# 1280 and 420 px; each p50 beside its aim.
quandrel_bench(objects bench_talk_objects bench_talk_objects.cpp bench_frame.h bench_talk_thread.h bench_talk_team.h
               bench_talk_proposal.h bench_talk_rounds.h)

# The venue deposits object: the ledger of 75 top-ups opened and a keystroke in its form, at 1280 and
# 420 px; each p50 beside its aim.
quandrel_bench(objects bench_deposits_object bench_deposits_object.cpp bench_frame.h)

# The deals panel over a cached 500-row answer at 1280 and 420 px: opened with 30 rows, 20 rows
# more, scrolled a frame at a time, «Сначала дешёвые» over 500 rows; each p50 beside its aim.
quandrel_bench(objects bench_deals bench_deals.cpp bench_frame.h)

# A paced animation for 5 s at each governor level: wake-ups per second and CPU time.
quandrel_bench(paced bench_paced_ticker bench_paced_ticker.cpp)

# The buying plans: planBudget over 500 and 1,000 rows in four ways, a both-sides set pick and typed
# requests through the plan readers, each p50 beside its aim.
quandrel_bench(plans bench_plans bench_plans.cpp)

# Plan edits in the conversation: the edit reader over typed follow-ups and a paste, each kind of
# edit over 1,000 cached rows, a 10-edit chain said twice, and the router with a plan open.
quandrel_bench(plans bench_plan_edits bench_plan_edits.cpp)

# The records' cost: a large buy recommendations answer's UI-thread time through ApiClient against
# the frame aim, and the worker's parse and reading beside bare parses of the same bytes.
quandrel_bench(records bench_buy_recommendations bench_buy_recommendations.cpp)
# simdjson is the near-limit reference for the parse; without it the bench leaves that figure out.
find_package(simdjson CONFIG QUIET)
if(simdjson_FOUND)
  target_link_libraries(bench_buy_recommendations PRIVATE simdjson::simdjson)
  target_compile_definitions(bench_buy_recommendations PRIVATE QUANDREL_HAVE_SIMDJSON)
endif()

# The router over typed requests with the shipped catalogue and warm patterns: each request's card
# title, the p50 per request, a 4,000-character paste, and the cost beside the pattern work alone.
quandrel_bench(router bench_router bench_router.cpp)

# The scenery's costs: the backdrop's picture at full HD and 4K, by the GL pass and the painted one,
# and the launcher's frames at pixel ratios 1 and 2.
quandrel_bench(scenery bench_scenery bench_scenery.cpp launcher_frames.cpp launcher_frames.h)

# The word readers over the shipped skin names: catalogue build, name resolution, completions,
# the quality, venue and deal readers, and a long paste.
quandrel_bench(words bench_words bench_words.cpp)

# The sales chart graph: month and day charts at 1280 and 420 px, paint and cursor p50s and the
# line repaints while the cursor moves.
quandrel_bench(charts bench_sales_chart bench_sales_chart.cpp)

# The deals object's pieces: a row opened at 1280 and 420 px and the stories and facts of 500
# recommendations; each p50 beside its aim.
quandrel_bench(objects bench_deal_pieces bench_deal_pieces.cpp bench_frame.h)

# The venue browser against a bare QWebEngineView: a loopback page opened cold and warm, each side
# in a process of its own; the ratios beside their aim.
if(TARGET quandrel_web_engine AND TARGET Qt6::WebEngineWidgets)
  quandrel_bench(venue bench_venue_browser bench_venue_browser.cpp)
  target_link_libraries(bench_venue_browser PRIVATE Qt6::WebEngineWidgets runner_plugins)
  target_compile_definitions(bench_venue_browser PRIVATE
    QUANDREL_WEB_ENGINE_LIBRARY="$<TARGET_FILE:quandrel_web_engine>")
  add_dependencies(bench_venue_browser quandrel_web_engine)
endif()

# The settings pages: an operator's settings page opened at 1280 and 420 px until its reads have
# landed, and the service fee page over 100 charges opened and scrolled; each p50 beside its aim.
quandrel_bench(settings bench_settings bench_settings.cpp)
