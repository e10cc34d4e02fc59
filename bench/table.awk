# The table of bench/run.sh from its lines metric|unit|target|program|baseline (one per round):
# per metric min / median / max of the program, of the baseline and of their ratio (or their
# difference), and whether the target holds for the median. Targets: "ratio<=X", "diff<=X", "-".
function sort(a, n,    i, j, t) {
  for (i = 2; i <= n; i++) {
    t = a[i]
    for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]
    a[j + 1] = t
  }
}
# "min / median / max" of column c of metric m.
function spread(m, c, digits,    a, i, n, f) {
  n = count[m]
  for (i = 1; i <= n; i++) a[i] = cell[m, i, c] + 0
  sort(a, n)
  med[c] = a[int((n + 1) / 2)]
  f = "%." digits "f / %." digits "f / %." digits "f"
  return sprintf(f, a[1], med[c], a[n])
}
{
  m = $1
  if (!(m in count)) {
    order[++metrics] = m
    unit[m] = $2
    target[m] = $3
  }
  i = ++count[m]
  cell[m, i, 1] = $4
  cell[m, i, 2] = $5
  cell[m, i, 3] = ($5 > 0) ? $4 / $5 : 0
  cell[m, i, 4] = $4 - $5
}
END {
  printf "%-46s %-8s %-26s %-26s %-26s %s\n", "metric", "unit", "program", "baseline",
         "ratio (or diff)", "target"
  for (k = 1; k <= metrics; k++) {
    m = order[k]
    p = spread(m, 1, 2)
    b = spread(m, 2, 2)
    diff = target[m] ~ /^diff/
    r = diff ? spread(m, 4, 2) : spread(m, 3, 3)
    verdict = "-"
    if (target[m] != "-") {
      limit = substr(target[m], index(target[m], "<=") + 2) + 0
      got = diff ? med[4] : med[3]
      verdict = target[m] ": " (got <= limit ? "holds" : "MISSED")
    }
    printf "%-46s %-8s %-26s %-26s %-26s %s\n", m, unit[m], p, b, r, verdict
  }
}
