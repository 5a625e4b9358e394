#!/usr/bin/env bash
# orv-cli export read back by Python's csv and json modules: every record of the item file
# comes back field for field, in UTF-8, numbers as numbers and empty fields left out of JSON.
# usage: export_read_back_test.sh ORV-CLI ITEM-FILE
set -euo pipefail
orv_cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/Orv_Item.txt"
"$orv_cli" --data "$work" export --format csv >"$work/items.csv"
"$orv_cli" --data "$work" export --format json >"$work/items.json"

python3 - "$work" <<'PYTHON'
import csv, json, sys

work = sys.argv[1]
with open(f"{work}/Orv_Item.txt", encoding="cp1252", newline="") as file:
    records = [[field.strip() for field in line.split("|")] for line in file.read().splitlines()]
with open(f"{work}/items.csv", encoding="utf-8", newline="") as file:
    rows = list(csv.reader(file))
with open(f"{work}/items.json", encoding="utf-8") as file:
    objects = json.load(file)

header, rows = rows[0], rows[1:]
assert len(header) == 23 and header[:2] == ["Type", "Name"] and header[-1] == "Other", header
assert sorted(rows) == sorted(records), (rows, records)
numbers = set(header[2:21])
expected = [
    {key: (int(value) if key in numbers and value.lstrip("-").isdigit() else value)
     for key, value in zip(header, row) if value}
    for row in rows
]
assert objects == expected, (objects, expected)
assert any(isinstance(value, int) for item in objects for value in item.values())
print(f"PASS: {len(rows)} records read back from CSV and JSON")
PYTHON
