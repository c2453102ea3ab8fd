// Message texts that several screens and readers show, each written once.
// They are UTF-8 here; Cp437Text gives the bytes the screen shows. A %s is
// the file name or path the message is about.
#pragma once

// A file that could not be opened, made or replaced.
constexpr char kOpenFailedFormat[] = "Fehler beim Öffnen von %s";
// A file that exists but could not be read.
constexpr char kReadFailedFormat[] = "Fehler beim Lesen von %s";
// A file that could not be written.
constexpr char kWriteFailedFormat[] = "Fehler beim Schreiben von %s";
// A table or index that is full: what did not fit is left out.
constexpr char kTooManyEntries[] = "Zu viele Einträge!";
// A listing's line for a file that cannot be read.
constexpr char kFileUnreadable[] = "Datei kann nicht gelesen werden!";
