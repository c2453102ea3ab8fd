// Menu key 2: pick files from the filelist and edit the request list.
#pragma once

void RequestScreen();
