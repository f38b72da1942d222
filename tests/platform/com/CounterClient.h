/*
 * CounterClient.h: the C client of the test server (CounterClient.c), called from the tests.
 */
#ifndef ORVANE_TESTS_COM_COUNTERCLIENT_H
#define ORVANE_TESTS_COM_COUNTERCLIENT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Creates and drives the registered test counter from C on the calling thread (which must
 * have called CoInitialize). Returns 1 on success; otherwise 0 with the reason in `failure`. */
int orvane_run_counter_client_in_c(char* failure, size_t failureSize);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_TESTS_COM_COUNTERCLIENT_H */
