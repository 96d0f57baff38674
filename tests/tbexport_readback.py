#!/usr/bin/env python3
"""Reads tbexport's exports of the same books in several versions back with Python's csv and
json modules and checks that they say the same.

Usage: tbexport_readback.py VERSION:DIR ...   (in the order of the upgrades, e.g. 2:a 3:b 4:c)

Each DIR holds csv/ (tbexport --csv), export.json (--json) and export.jsonl (--jsonl). Checked:
- in each version, every CSV file and the JSON document and JSON Lines hold the same rows with
  the same values (amounts exact to the cent, dates ISO 8601);
- from one version to the next, the tables are equal but for the upgrades' intended changes:
  2 -> 3 cuts a reminder's text to 51 characters; 3 -> 4 books a transfer or payment once, from
  its paying side (the receiving rows, booked_from not 0, are gone), and keeps a card account's
  payments as its item 1 (link_item 1).
Prints what differs and exits 1; exits 0 when everything agrees.
"""
import csv
import datetime
import decimal
import json
import os
import re
import sys

TABLES = ["accounts", "transactions", "categories", "bills", "phone", "reminders", "inventory"]
MONEY = {"balance", "amount", "amount_due", "value_a", "value_b", "value_c"}
DATES = {"date", "due", "pay_by"}
MONEY_TEXT = re.compile(r"^-?[0-9]+\.[0-9]{2}$")
REMINDER_TEXT = 51

failures = []


def fail(text):
    failures.append(text)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        text = f.read()
    if text and not text.endswith("\r\n"):
        fail(f"{path}: lines do not end in CR LF")
    rows = list(csv.reader(text.splitlines(keepends=True), strict=True))
    header = rows[0]
    for row in rows[1:]:
        if len(row) != len(header):
            fail(f"{path}: a row of {len(row)} fields under {len(header)} columns")
    return header, [dict(zip(header, row)) for row in rows[1:]]


def typed(name, text, where):
    """A CSV field as the value JSON holds for it."""
    if name in MONEY:
        if not MONEY_TEXT.match(text):
            fail(f"{where}: {name} {text!r} is no amount with two decimals")
        return decimal.Decimal(text)
    if name in DATES:
        try:
            datetime.date.fromisoformat(text)
        except ValueError:
            fail(f"{where}: {name} {text!r} is no ISO 8601 date")
    return text


def json_value(name, value):
    if name in MONEY:
        return decimal.Decimal(value)
    if isinstance(value, int) and not isinstance(value, bool):
        return str(value)
    return value


def read_version(directory):
    tables = {}
    with open(os.path.join(directory, "export.json"), encoding="utf-8") as f:
        document = json.load(f, parse_float=decimal.Decimal)
    lines = {name: [] for name in TABLES}
    with open(os.path.join(directory, "export.jsonl"), encoding="utf-8") as f:
        for line in f:
            row = json.loads(line, parse_float=decimal.Decimal)
            kind = row.pop("table")
            if kind != "problem":
                lines[kind].append(row)
    for name in TABLES:
        path = os.path.join(directory, "csv", name + ".csv")
        header, rows = read_csv(path)
        rows = [{k: typed(k, v, f"{path} row {i + 2}") for k, v in row.items()}
                for i, row in enumerate(rows)]
        from_json = [{k: json_value(k, v) for k, v in row.items()} for row in document[name]]
        from_lines = [{k: json_value(k, v) for k, v in row.items()} for row in lines[name]]
        if from_json and list(from_json[0]) != header:
            fail(f"{directory}: {name}: the JSON columns are not the CSV header")
        if rows != from_json:
            fail(f"{directory}: {name}: the CSV file and the JSON document differ")
        if from_json != from_lines:
            fail(f"{directory}: {name}: the JSON document and the JSON Lines differ")
        tables[name] = rows
    return tables


def upgraded(before, version):
    """The tables of `before` as the upgrade to `version` is meant to change them."""
    after = {name: [dict(row) for row in rows] for name, rows in before.items()}
    if version == 3:
        for row in after["reminders"]:
            row["text"] = row["text"][:REMINDER_TEXT]
    if version == 4:
        after["transactions"] = [r for r in after["transactions"] if r["booked_from"] == "0"]
        for row in after["accounts"]:
            if row["type"] == "credit card":
                row["link_item"] = "1"
    return after


def compare(name_a, a, name_b, b):
    for table in TABLES:
        if a[table] == b[table]:
            continue
        fail(f"{name_a} -> {name_b}: {table}: {len(a[table])} rows expected, {len(b[table])} found")
        for x, y in zip(a[table], b[table]):
            if x != y:
                fail(f"  first difference: expected {x}\n  found {y}")
                break


def main(args):
    versions = []
    for arg in args:
        version, directory = arg.split(":", 1)
        versions.append((int(version), directory, read_version(directory)))
    for (_, name_a, a), (version_b, name_b, b) in zip(versions, versions[1:]):
        compare(name_a, upgraded(a, version_b), name_b, b)
    for text in failures:
        print(text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
