#!/usr/bin/env python3
"""The reference for bench/export: every sign-up of an activity as CSV, the
way a short script would do it (json and csv modules, pages of 200, one kept
connection), with brivon's columns and text rules for these records.

    export_reference.py URL TOKEN ACTIVITY_ID OUT.csv
"""
import csv
import http.client
import json
import sys
import urllib.parse


def text(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, list):
        return ", ".join(text(x) for x in v)
    return str(v)


def main():
    url, token, activity, out = sys.argv[1:5]
    parts = urllib.parse.urlsplit(url)
    conn = http.client.HTTPConnection(parts.hostname, parts.port)
    headers = {"Content-Type": "application/json", "Access-Token": token}
    form, records, page = None, [], 1
    while True:
        body = json.dumps({"activityId": int(activity), "pageNum": page, "pageSize": 200,
                           "signShowType": 1})
        conn.request("POST", parts.path.rstrip("/") + "/activity/getSignListMore", body, headers)
        data = json.loads(conn.getresponse().read())["data"]
        if form is None:
            form = [f["fieldName"] for f in data.get("fieldList") or []]
        batch = data["pageInfo"]["list"]
        records.extend(batch)
        if len(batch) < 200:
            break
        page += 1
    labels = list(form)
    rows = []
    for r in records:
        answers = {a.get("fieldName") or a.get("field_name"): a.get("value")
                   for a in json.loads(r.get("sign_info") or "[]")}
        for label in answers:
            if label not in labels:
                labels.append(label)
        rows.append([text(r.get("sign_index")), text(r.get("id")),
                     text(r.get("nickname") or r.get("name")), text(r.get("add_time"))] +
                    [text(answers.get(label)) for label in labels])
    with open(out, "w", newline="", encoding="utf-8-sig") as f:
        w = csv.writer(f)
        w.writerow(["序号", "订单ID", "报名人", "报名时间"] + labels)
        w.writerows(rows)


if __name__ == "__main__":
    main()
