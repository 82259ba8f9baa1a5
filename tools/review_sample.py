#!/usr/bin/env python3
"""Writes docs/review-sample/review.json: a version 2 record of 復習 with eight idioms and a month
of days ending on the given date (default 2026-12-16), for the window's screenshots."""
import json
import sys

end = sys.argv[1] if len(sys.argv) > 1 else "2026-12-16"
year, month, day = (int(x) for x in end.split("-"))

def date_before(days):
    import datetime
    return (datetime.date(year, month, day) - datetime.timedelta(days=days)).isoformat()

# idiom, reading, meaning, misses, hits, days since the last judgement, hour, stability, difficulty
idioms = [
    ("以心伝心", "いしんでんしん", "言葉に出さなくても、思うことが互いに通じ合うこと", 4, 1, 3, 21, 0.9, 8.1),
    ("臥薪嘗胆", "がしんしょうたん", "目的を果たすため、長い間つらい苦労に耐えること", 3, 0, 1, 20, 0.212, 9.4),
    ("一期一会", "いちごいちえ", "生涯に一度限りの出会い", 2, 3, 2, 19, 3.1, 6.5),
    ("呉越同舟", "ごえつどうしゅう", "仲の悪い者たちが、たまたま一つ所に居合わせたり、力を合わせたりすること", 1, 2, 4, 21, 5.8, 5.9),
    ("花鳥風月", "かちょうふうげつ", "自然の美しい景色", 0, 5, 6, 20, 38.0, 2.4),
    ("温故知新", "おんこちしん", "昔のことを調べて、新しい知識や考えを得ること", 1, 3, 1, 21, 9.5, 4.8),
    ("四面楚歌", "しめんそか", "周りがすべて敵や反対する者ばかりであること", 2, 1, 8, 20, 2.2, 7.6),
    ("日進月歩", "にっしんげっぽ", "絶えず、急速に進歩すること", 0, 2, 0, 9, 7.3, 3.9),
]
records = []
for idiom, reading, meaning, misses, hits, ago, hour, stability, difficulty in idioms:
    judged = f"{date_before(ago)}T{hour - 9:02d}:00:00.000Z"  # the hour in Japan, written as UTC
    records.append({"idiom": idiom, "reading": reading, "meaning": meaning, "misses": misses, "hits": hits,
                    "lastMiss": date_before(ago) if misses else "", "lastJudged": judged,
                    "stability": stability, "difficulty": difficulty})
# Play on most days, more at weekends, fewer misses as the month goes on.
days = []
for ago in range(29, -1, -1):
    if ago % 7 in (2, 5) and ago > 3:
        continue
    hits = 8 + (29 - ago) // 3 + (6 if ago % 7 == 0 else 0)
    misses = max(1, 9 - (29 - ago) // 4)
    days.append({"date": date_before(ago), "hits": hits, "misses": misses})
json.dump({"kind": "mojifuru review", "version": 2, "idioms": records, "days": days},
          open("docs/review-sample/review.json", "w", encoding="utf-8"), ensure_ascii=False, indent=2)
