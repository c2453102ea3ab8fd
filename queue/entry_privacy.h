// Who may read a queue file that FLOX writes: one that holds a request
// password gives others (neither owner nor group) no permission at all, so
// no other user of the machine reads the password; the mailer, in the
// file's group, still does.
#pragma once

#include <string>

#include "common/atomic_file.h"

// For the text of a D'Bridge queue entry: kOwnerAndGroup when a file
// request, AREAFIX request or file transfer line (third character F, R or
// T) has a comma in its parameter, the mark of a password, as the queue
// listing shows it.
Readers ReadersOfQueueEntry(const std::string& text);
// For the text of a .req: kOwnerAndGroup when a word of a line begins with
// "!", the mark of a password.
Readers ReadersOfRequestFile(const std::string& text);
