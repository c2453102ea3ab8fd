#!/usr/bin/env python3
"""Writes NODELIST.350, the demo nodelist: a FidoNet distribution nodelist
(one system per line, comma-separated fields, comment lines beginning with
";", CR LF line ends, a Ctrl-Z at the end, and the CRC-16 of the list in the
first line). Every name, town, sysop and telephone number is invented.

Run it in demo/ to make the file anew; the output is the same every time."""

import random

DAY = 350
OUTPUT = "NODELIST.%03d" % DAY

FIRST_NAMES = ["Anna", "Bernd", "Clara", "Dieter", "Edith", "Frank", "Greta", "Holger", "Ines",
               "Jonas", "Karla", "Lutz", "Maren", "Nils", "Olga", "Paul", "Rita", "Sven",
               "Tanja", "Uwe", "Vera", "Willi", "Yvonne", "Xaver"]
SURNAMES = ["Ackerling", "Birkhahn", "Dornbusch", "Eichwald", "Feldmaier", "Grauberg",
            "Hasenkamp", "Immerfroh", "Kesselbach", "Lindenthal", "Mooshuber", "Nebelmann",
            "Ochsenfurt", "Pfeffermann", "Quellmann", "Rabenau", "Schilfrohr", "Tannhaeuser",
            "Ulmenhof", "Vogelsang", "Wiesengrund", "Zaunkoenig"]
TOWNS = ["Birkenfelde", "Hohenwald", "Mooskirchen", "Eulenbruch", "Kieselbach", "Lerchenau",
         "Nordhagen", "Sonnenstedt", "Tannenrode", "Wolkenheim", "Zwergheide", "Brunnenthal",
         "Falkenried", "Glimmerstadt", "Heckenhausen", "Quellental"]
BOX_WORDS = ["Daten", "Bit", "Byte", "Modem", "Maus", "Kabel", "Floppy", "Zauber", "Nacht",
             "Eulen", "Sternen", "Pixel", "Terminal", "Akustik", "Baud", "Kaffee"]
BOX_ENDS = ["muehle", "kiste", "hafen", "keller", "insel", "station", "werk", "bude",
            "schmiede", "truhe", "garten", "ecke"]
FLAGS = ["CM,XA,V34", "XA,V32B,V42B", "CM,XW,V34,IBN", "XA,MO,V32B", "CM,XA,V34,INA:demo.invalid,IBN",
         "XW,V90C", "XA,HST,V32B", "CM,IBN,ITN"]


def crc16(data):
    """CRC-16 with polynomial 1021h and start value 0, as nodelist headers carry it."""
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


class Maker:
    def __init__(self):
        self.rng = random.Random(DAY)
        self.lines = []

    def sysop(self):
        return "%s_%s" % (self.rng.choice(FIRST_NAMES), self.rng.choice(SURNAMES))

    def box(self):
        return self.rng.choice(BOX_WORDS) + self.rng.choice(BOX_ENDS)

    def phone(self, keyword):
        if keyword == "Pvt":
            return "-Unpublished-"
        return "49-%d-%d" % (self.rng.randint(200, 999), self.rng.randint(100000, 9999999))

    def line(self, keyword, number, name, town=None):
        town = town or self.rng.choice(TOWNS)
        speed = self.rng.choice(["9600", "33600", "300"])
        self.lines.append("%s,%d,%s,%s,%s,%s,%s,%s" % (
            keyword, number, name, town, self.sysop(), self.phone(keyword), speed,
            self.rng.choice(FLAGS)))

    def comment(self, text=""):
        self.lines.append((";S " + text).rstrip())

    def net(self, keyword, number, name, nodes):
        """A Region or Host line and its nodes; every tenth node runs a hub."""
        self.comment()
        self.line(keyword, number, name)
        node = 1
        for _ in range(nodes):
            if node % 10 == 0:
                self.line("Hub", node, self.box() + "_Hub")
            else:
                kind = self.rng.choices(["", "Pvt", "Hold", "Down"], [14, 3, 2, 2])[0]
                self.line(kind, node, self.box())
            node += self.rng.randint(1, 4)

    def demo_net(self):
        """Net 2490, where the boxes of the demo FLOX.CFG live."""
        self.comment()
        self.comment("Netz 2490: die Boxen der Demo-Konfiguration")
        self.line("Host", 2490, "Netz_Auenland", "Birkenfelde")
        self.line("", 1, "Auenland_Koordination", "Birkenfelde")
        self.line("", 2, "Datenmuehle", "Hohenwald")
        self.line("Pvt", 7, "Eulenkeller", "Eulenbruch")
        self.line("Hold", 12, "Kaffeekiste", "Lerchenau")
        self.line("Down", 15, "Modemhafen", "Nordhagen")
        self.line("Hub", 100, "Auenland_Hub_und_Filebox", "Birkenfelde")
        for number in range(101, 140, 3):
            self.line(self.rng.choice(["", "", "", "Pvt"]), number, self.box())
        self.line("Hub", 200, "Sternenstation_Hub", "Sonnenstedt")
        for number in range(201, 230, 2):
            self.line(self.rng.choice(["", "", "Hold"]), number, self.box())

    def make(self):
        self.lines.append(";A Demo-Nodeliste fuer FLOX")
        self.lines.append(";A")
        self.lines.append(";A  Eine erfundene Nodeliste im Format der FidoNet-Nodeliste.")
        self.lines.append(";A  Alle Namen, Orte, Sysops und Telefonnummern sind erfunden;")
        self.lines.append(";A  wer hier anruft, erreicht niemanden.")
        self.lines.append(";A")
        self.comment()
        self.comment("Zone 2: Demo-Zone")
        self.comment()
        self.line("Zone", 2, "Demo-Zone_Koordination", "Wolkenheim")
        self.line("", 2, "Nodelisten_Redaktion", "Wolkenheim")
        self.line("", 20, "Demo_Technik_Rat", "Quellental")
        self.comment()
        self.comment("Region 24")
        self.line("Region", 24, "Region_Sued", "Mooskirchen")
        self.line("", 1, "Region_Sued_Nodelisten", "Mooskirchen")
        self.demo_net()
        self.net("Host", 2491, "Netz_Kieselbach", 35)
        self.net("Host", 2492, "Netz_Tannenrode", 45)
        self.comment()
        self.comment("Region 25")
        self.line("Region", 25, "Region_Nord", "Nordhagen")
        self.net("Host", 2500, "Netz_Falkenried", 40)
        self.net("Host", 2501, "Netz_Glimmerstadt", 30)
        self.comment()
        self.comment("Region 26")
        self.line("Region", 26, "Region_West", "Heckenhausen")
        self.net("Host", 2600, "Netz_Brunnenthal", 50)
        self.net("Host", 2601, "Netz_Zwergheide", 30)
        self.lines.append(";E Ende der Demo-Nodeliste")
        body = "".join(line + "\r\n" for line in self.lines).encode("ascii")
        header = (";A FidoNet Nodelist for Friday, December 16, 2026 -- Day number %03d : %05d\r\n"
                  % (DAY, crc16(body))).encode("ascii")
        return header + body + b"\x1a"


def main():
    with open(OUTPUT, "wb") as out:
        out.write(Maker().make())


if __name__ == "__main__":
    main()
