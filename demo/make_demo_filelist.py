#!/usr/bin/env python3
"""Writes the demo filelists into FILES/, each in a style that real boxes use:

  ALLFILES.TXT  FILES.BBS style, "NAME.EXT  size date description" with
                continuation lines, several thousand lines (the boss's list
                and the default list of the demo)
  DATEIEN.LST   a directory listing with name and extension in fixed columns
                ("PKZ204G  EXE")
  MAILBOX.LST   line-drawing headers and umlauts, code page 437, ended by
                Ctrl-Z

All text files end their lines in CR LF. Every name and description is
invented. Run it in demo/ to make the files anew; the output is the same every
time."""

import os
import random

STEMS = ["TERM", "MAIL", "EDIT", "PACK", "ZIP", "VIEW", "DISK", "FONT", "GAME", "TOOL", "MENU",
         "NODE", "FIDO", "ECHO", "NET", "SCAN", "TOSS", "BBS", "DOOR", "CHESS", "PAINT", "MIDI",
         "CALC", "TIME", "BACK", "CACHE", "MOUSE", "PRINT", "SORT", "FIND", "HEX", "ANSI",
         "MODEM", "FAX", "TREE", "DIR", "COPY", "KEY", "TASK", "VIRUS", "BASIC", "PASCAL", "ASM",
         "LIST", "POINT", "QWK", "ARC", "LHA", "ARJ", "SPELL", "WORD", "STAR", "MOON", "ROBO"]
EXTENSIONS = ["ZIP", "ZIP", "ZIP", "ARJ", "LZH", "ARC", "EXE", "TXT", "GIF"]
WHAT = ["Terminalprogramm", "Packer", "Editor", "Dateibetrachter", "Mailreader", "Tosser",
        "Nodelisten-Compiler", "Spiel", "Schachprogramm", "Malprogramm", "Zeichensatz",
        "Festplatten-Werkzeug", "Druckertreiber", "Virensucher", "Tabellenkalkulation",
        "Uhrzeitabgleich", "Menuesystem", "Door fuer Mailboxen", "Lernprogramm",
        "Textverarbeitung", "Hilfsprogramm", "Sammlung von Grafiken", "Sound-Player"]
FOR = ["fuer DOS", "fuer OS/2", "fuer Windows 3.1", "fuer D'Bridge", "fuer FrontDoor",
       "fuer Points", "fuer den AT", "fuer EGA und VGA", "mit Maus", "fuer Herkules-Karten"]
TRAITS = ["Shareware", "Freeware", "Public Domain", "Demo-Version", "Vollversion",
          "deutsche Ausgabe", "englisch", "mit Quelltext in C", "mit Quelltext in Pascal",
          "neue Version", "Fehler behoben", "schnell und klein"]
MORE = ["Unterstuetzt Zmodem und Ymodem-G.", "Laeuft auch auf dem XT.",
        "Braucht mindestens 512 KB Speicher.", "Mit ausfuehrlicher Anleitung.",
        "Registrierung beim Autor.", "Getestet mit D'Bridge 1.58.",
        "Liest FTS-0001-Pakete.", "Mehrere Fenster, Makros, Suchen und Ersetzen.",
        "Farbig, mit Hilfeseiten.", "Ersetzt die Vorversion vollstaendig."]
AREAS = ["Packer und Archivierer", "Terminalprogramme", "Mailer und Zubehoer",
         "Point-Software", "Mailreader", "Tosser und Scanner", "Nodelisten-Werkzeuge",
         "Editoren", "Textverarbeitung", "Programmieren: C", "Programmieren: Pascal",
         "Programmieren: Assembler", "Festplatte und Disketten", "Virenschutz",
         "Grafik und Bilder", "Musik und Klang", "Spiele", "Lernen und Schule",
         "Hilfsprogramme", "Mailbox-Doors", "Windows 3.1", "OS/2", "Texte und Anleitungen",
         "Neuzugaenge"]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def unique_names(rng, count):
    names = set()
    while len(names) < count:
        stem = rng.choice(STEMS)
        tail = str(rng.randint(1, 999)) if rng.random() < 0.7 else rng.choice(STEMS)[:3]
        names.add((stem + tail)[:8] + "." + rng.choice(EXTENSIONS))
    names = sorted(names)
    rng.shuffle(names)
    return names


def description(rng):
    return "%s %s, %s" % (rng.choice(WHAT), rng.choice(FOR), rng.choice(TRAITS))


def date(rng, separator, year_digits=2):
    year = rng.randint(1989, 1996)
    year_text = str(year) if year_digits == 4 else "%02d" % (year % 100)
    if separator == "-":
        return "%02d-%02d-%s" % (rng.randint(1, 12), rng.randint(1, 28), year_text)
    return "%02d.%02d.%s" % (rng.randint(1, 28), rng.randint(1, 12), year_text)


def allfiles():
    """FILES.BBS style: name, size, date, description; more lines indented with "|"."""
    rng = random.Random(2490100)
    lines = [";" + "=" * 70,
             "; Auenland Hub und Filebox  -  Liste aller Dateibereiche",
             "; Requests an 2:2490/100, Stand 16.12.2026",
             "; Alle Dateien auch per Filerequest erhaeltlich (FILES = diese Liste)",
             ";" + "=" * 70,
             ""]
    names = unique_names(rng, len(AREAS) * 130)
    for number, area in enumerate(AREAS, start=1):
        title = "Bereich %d: %s" % (number, area)
        lines += ["", title, "-" * len(title)]
        for name in sorted(names[(number - 1) * 130:number * 130]):
            size = rng.randint(900, 1450000)
            lines.append("%-12s  %7d  %s  %s" % (name, size, date(rng, "-"), description(rng)))
            for _ in range(rng.choices([0, 1, 2, 3], [6, 5, 3, 1])[0]):
                lines.append(" " * 33 + "| " + rng.choice(MORE))
    lines += ["", "; Ende der Liste"]
    return crlf(lines).encode("ascii")


def dateien():
    """A directory listing: name and extension in fixed columns, size, date, text."""
    rng = random.Random(24902)
    lines = [" Datenmuehle Hohenwald  (2:2490/2)", " Dateiliste vom 14.12.2026", ""]
    names = unique_names(rng, 6 * 32)
    for number, directory in enumerate(["DOWNLOAD\\UTIL", "DOWNLOAD\\COMM", "DOWNLOAD\\GAMES",
                                        "DOWNLOAD\\FIDO", "DOWNLOAD\\TEXT", "DOWNLOAD\\NEU"]):
        lines += ["", " Verzeichnis von C:\\" + directory, ""]
        total = 0
        for entry in sorted(names[number * 32:(number + 1) * 32]):
            name, extension = entry.split(".")
            size = rng.randint(700, 900000)
            total += size
            lines.append("%-8s %-3s %9d %s  %s" % (name, extension, size, date(rng, "."),
                                                  rng.choice(WHAT)))
        lines.append("       32 Datei(en)   %10d Bytes" % total)
    return crlf(lines).encode("ascii")


def mailbox():
    """Boxes drawn with line characters, umlauts in the descriptions."""
    rng = random.Random(24900)
    width = 62
    lines = ["\u2554" + "\u2550" * width + "\u2557"]
    for text in ["  Netz Auenland 2:2490  -  Dateien der Netzkoordination",
                 "  Stand: 16.12.2026     Größe in Bytes, Datum TT.MM.JJ"]:
        lines.append("\u2551" + text.ljust(width) + "\u2551")
    lines.append("\u255a" + "\u2550" * width + "\u255d")
    areas = [("Nodelisten und Differenzen", "NL", ["Wöchentliche Nodeliste", "Nodediff der Woche",
                                             "Pointliste für das Netz", "Übersicht der Hubs"]),
             ("Regeln und Anleitungen", "REGEL", ["Policy für Netzmitglieder", "Anleitung für neue Points",
                                         "Häufige Fragen und Antworten", "Schlüssel für Sessions"]),
             ("Echomail", "ECHO", ["Liste aller Echos der Region", "Regeln für das Echo AUENLAND.GER",
                           "Bestellformular für Echos", "Grüße und Neuigkeiten"]),
             ("Programme für Points", "POINT", ["Point-Paket für Einsteiger", "Konfigurationshilfe für Tosser",
                                       "Prüfsummen-Werkzeug", "Ärger mit dem Modem? Testprogramm"])]
    for number, (area, prefix, texts) in enumerate(areas, start=1):
        title = " Bereich %d: %s " % (number, area)
        lines += ["", "\u250c" + "\u2500" * len(title) + "\u2510",
                  "\u2502" + title + "\u2502",
                  "\u2514" + "\u2500" * len(title) + "\u2518"]
        for index in range(24):
            name = "%s%02d.%s" % (prefix, index, rng.choice(["ZIP", "TXT", "ARJ"]))
            lines.append("%-12s %8d  %s  %s" % (name, rng.randint(800, 250000), date(rng, "."),
                                               rng.choice(texts)))
    lines += ["", "\u2500" * 40, "Requests: täglich außer 02:00-03:00 Uhr (ZMH)"]
    return crlf(lines).encode("cp437") + b"\x1a"


def main():
    os.makedirs("FILES", exist_ok=True)
    for name, content in [("ALLFILES.TXT", allfiles()), ("DATEIEN.LST", dateien()),
                          ("MAILBOX.LST", mailbox())]:
        with open(os.path.join("FILES", name), "wb") as out:
            out.write(content)


if __name__ == "__main__":
    main()
