// Stand-ins for the app library, for the runner's start-up failures: one that lacks the entry
// point, one whose entry point reports a failure.
#ifdef QUANDREL_FAKE_APP_WITH_ENTRY
extern "C" __attribute__((visibility("default"))) int quandrel_app_main(void*) { return 3; }
#else
extern "C" __attribute__((visibility("default"))) int quandrel_app_something_else(void*) { return 0; }
#endif
