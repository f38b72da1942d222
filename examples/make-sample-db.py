#!/usr/bin/env python3
"""Makes the sample SQLite database of the examples: customers, their orders and order lines.

Usage: make-sample-db.py OUTPUT.db

The content is the same on every run (a fixed pseudo-random sequence, no clock), so reports
built on it give the same pages everywhere. The declared column types cover the field types the
database layer maps (integer, smallint, bigint, boolean, real, numeric, money, date, time,
datetime, varchar, char, text, memo, blob), and every nullable kind of column holds some NULLs.
The file is written beside OUTPUT and renamed into place, so a failed run leaves no half file.
"""
import datetime
import os
import sqlite3
import sys


class Sequence:
    """A small linear congruential generator: the same numbers on every Python version."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % bound

    def pick(self, items):
        return items[self.next(len(items))]


COMPANIES = [
    "Müller Feinkost", "Øster Shipping", "Łódź Textiles", "Ñandú Imports", "Ёлкин и сыновья",
    "東京 Trading", "Ocean Paradise", "Blue Jack Aqua", "Cayman Divers", "Tom Sawyer Diving",
    "Unisco", "Sight Diver", "Kirk Enterprises", "Marmot Divers", "Frank's Divers Supply",
    "Davy Jones' Locker", "Vashon Ventures", "Norwest Outfitters", "Lone Star Gear", "Fiji Reef Club",
]
CITIES = [
    ("München", "Germany"), ("Århus", "Denmark"), ("Łódź", "Poland"), ("Córdoba", "Argentina"),
    ("Москва", "Russia"), ("東京", "Japan"), ("Kapaa Kauai", "USA"), ("Bridgetown", "Barbados"),
    ("Grand Cayman", "Cayman Islands"), ("Christiansted", "US Virgin Islands"), (None, None),
]
REGIONS = ["North", "South", "East", "West", None]
PRODUCTS = [
    ("Regulator", 1500), ("Dive computer", 32000), ("Mask", 2450), ("Fins", 5995),
    ("Wet suit", 21000), ("Snorkel", 995), ("Tank", 19900), ("Dive light", 7450),
]


def iso_date(day_number):
    """The ISO text of day `day_number` counted from 2023-01-01 (no clock involved)."""
    return (datetime.date(2023, 1, 1) + datetime.timedelta(days=day_number)).isoformat()


def build(path):
    seq = Sequence(20240611)
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE Customers (
            CustNo      INTEGER PRIMARY KEY,
            Company     VARCHAR(40) NOT NULL,
            City        VARCHAR(30),
            Country     VARCHAR(30),
            Phone       CHAR(15),
            CreditLimit MONEY,
            Discount    NUMERIC(5,2),
            Active      BOOLEAN,
            Since       DATE,
            Notes       MEMO
        );
        CREATE TABLE Orders (
            OrderNo   INTEGER PRIMARY KEY,
            CustNo    INTEGER NOT NULL REFERENCES Customers(CustNo),
            OrderDate DATE NOT NULL,
            ShipDate  DATETIME,
            ShipTime  TIME,
            Amount    REAL,
            Paid      BOOLEAN,
            Region    TEXT,
            Priority  SMALLINT,
            Reference BIGINT
        );
        CREATE TABLE OrderLines (
            OrderNo INTEGER NOT NULL REFERENCES Orders(OrderNo),
            LineNo  SMALLINT NOT NULL,
            Product VARCHAR(40) NOT NULL,
            Qty     INTEGER NOT NULL,
            Price   NUMERIC(10,2),
            Label   BLOB,
            PRIMARY KEY (OrderNo, LineNo)
        );
        CREATE INDEX CustomersByCompany ON Customers (Company);
        CREATE INDEX OrdersByCustomer ON Orders (CustNo, OrderDate);
    """)
    customers = []
    for number in range(1, 501):
        company = "%s %d" % (COMPANIES[(number - 1) % len(COMPANIES)], (number - 1) // len(COMPANIES) + 1)
        city, country = seq.pick(CITIES)
        nullable = seq.next(10) == 0
        customers.append((
            1000 + number, company, city, country,
            None if nullable else "%03d-%03d-%04d" % (seq.next(1000), seq.next(1000), seq.next(10000)),
            None if nullable else seq.next(500) * 100 + 0.5,
            None if nullable else "%d.%02d" % (seq.next(30), seq.next(100)),
            None if nullable else seq.next(2),
            None if nullable else iso_date(seq.next(700) - 700),
            None if nullable else "Customer since the %s season" % seq.pick(["spring", "summer", "autumn"]),
        ))
    db.executemany("INSERT INTO Customers VALUES (?,?,?,?,?,?,?,?,?,?)", customers)

    orders, lines = [], []
    for number in range(1, 3001):
        customer = 1001 + seq.next(500)
        day = seq.next(730)
        shipped = seq.next(8) != 0
        ship_date = "%s %02d:%02d:%02d" % (iso_date(day + seq.next(10)), seq.next(24), seq.next(60), seq.next(60)) \
            if shipped else None
        orders.append((
            10000 + number, customer, iso_date(day), ship_date,
            ship_date[11:] if ship_date else None,
            None if seq.next(15) == 0 else seq.next(1000000) / 100.0,
            None if seq.next(12) == 0 else seq.next(2),
            seq.pick(REGIONS),
            seq.next(5),
            None if seq.next(9) == 0 else 5000000000 + number,
        ))
        for line in range(1, 2 + seq.next(4)):
            product, price = seq.pick(PRODUCTS)
            lines.append((
                10000 + number, line, product, 1 + seq.next(9),
                None if seq.next(20) == 0 else "%d.%02d" % (price // 100, price % 100),
                None if seq.next(3) else bytes([line, number % 256, 0, 255]),
            ))
    db.executemany("INSERT INTO Orders VALUES (?,?,?,?,?,?,?,?,?,?)", orders)
    db.executemany("INSERT INTO OrderLines VALUES (?,?,?,?,?,?)", lines)
    db.commit()
    db.close()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make-sample-db.py OUTPUT.db\n")
        return 2
    target = sys.argv[1]
    partial = target + ".partial"
    if os.path.exists(partial):
        os.remove(partial)
    try:
        build(partial)
        os.replace(partial, target)
    except Exception as error:  # report, leave nothing half-written
        if os.path.exists(partial):
            os.remove(partial)
        sys.stderr.write("make-sample-db.py: %s\n" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
