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
char NodelistTitle[81];
char BoxListTitle[81];
uint8_t PollRowAttribute = 0x3C;
bool MonochromeVideo = false;

BoxEntry BoxTable[kMaxBoxEntries];
int16_t BoxCount;

int BoxEntryCount() { return BoxCount < 0 ? 0 : BoxCount > kMaxBoxEntries ? kMaxBoxEntries : BoxCount; }

bool NodelistAvailable;
std::string NodelistFile;
NodeIndexRecord NodeIndex;
int NodeDisplayMode;
char NodeSearchText[81];
int32_t NodeSearchHit;

FileListIndexRecord FileListIndex;
char SelectedList[13];
std::string FileListPath;
FileStamp FileListStamp;
char IndexName[13];
char FileSearchText[81];
bool FileSearchFlag;
int32_t FileSearchHit;

char QueueEntryName[13];
char RequestList[kRequestRows][81];
int16_t RequestCount;
std::vector<std::string> KeptQueueLines;

char TextWindow[kTextWindowRows][kTextWindowWidth];
uint16_t FileViewCells[2000];
uint16_t ListViewCells[2000];
int FileViewCursorRow;
int ListViewCursorRow;
