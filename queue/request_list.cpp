/*
 * Defines the single shared request list, which starts zeroed and empty.
 */
#include "queue/request_list.h"

char QueueEntryName[13];
char RequestList[kRequestRows][81];
int16_t RequestCount;
std::vector<std::string> KeptQueueLines;
