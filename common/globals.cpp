/*
 * Storage for the shared state: strings start empty, and the character buffers, box table and
 * count start zeroed, so BoxEntryCount gives 0 until BoxCount is set.
 */
#include "common/globals.h"

std::string ProgramDirectory;
std::string StartDirectory;
std::string StartDrive;
std::string FileListDirectory;
std::string QueueDirectory;
std::string QueueDrive;
std::string OutboundDirectory;
int OutboundZone = 0;
std::string InboundDirectory;
std::string NodelistPath;
char DefaultFileList[13];

TargetAddressRecord TargetAddress;
char BossAddressText[21];

BoxEntry BoxTable[kMaxBoxEntries];
int16_t BoxCount;

int BoxEntryCount() { return BoxCount < 0 ? 0 : BoxCount > kMaxBoxEntries ? kMaxBoxEntries : BoxCount; }
