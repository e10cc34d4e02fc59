# The table of bench/run.sh from its lines metric|unit|target|program|baseline|why (one per round;
# why, which may be left out, is what the round said of its failures):
# per metric min / median / max of the program, of the baseline and of their ratio (or their
# difference), and whether the target holds for the median. Targets: "ratio<=X", "diff<=X", "-"
# (a figure without a target, beside its ratio, or its difference where a baseline is 0).
#
#   awk -F'|' -v rounds=N -f bench/table.awk results.txt
#
# The median of an even count is the upper middle. A round that failed (its why is given) gives
# no figures to its rows. A row fails, whatever its target, when it has fewer than N rounds, a
# round that failed, or a round whose program figure is missing or negative; a ratio row also
# when either figure of a round is missing, zero or negative; a difference row when a baseline is
# missing or negative (a constant 0, as for the lines lost, is a baseline). The row's reason is
# then followed by the round's why.
function sort(a, n,    i, j, t) {
  for (i = 2; i <= n; i++) {
    t = a[i]
    for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]
    a[j + 1] = t
  }
}
function numeric(x) {
  return x ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/
}
# "min / median / max" of column c of metric m over its rounds with a figure there; the median
# goes to med[c], and "-" stands for a column without any.
function spread(m, c, digits,    a, i, n, f) {
  n = 0
  for (i = 1; i <= count[m]; i++)
    if ((m, i, c) in cell) a[++n] = cell[m, i, c]
  if (n == 0) {
    med[c] = ""
    return "-"
  }
  sort(a, n)
  med[c] = a[int(n / 2) + 1]
  f = "%." digits "f / %." digits "f / %." digits "f"
  return sprintf(f, a[1], med[c], a[n])
}
# Why round i of metric m cannot be judged, or "", with what the round said of its failures.
function fault(m, i, kind,    why) {
  why = figure_fault(m, i, kind)
  if (why == "" && raw[m, i, 3] != "") why = "round " i " failed"
  if (why != "" && raw[m, i, 3] != "") why = why " (" raw[m, i, 3] ")"
  return why
}
function figure_fault(m, i, kind,    p, b) {
  p = raw[m, i, 1]
  b = raw[m, i, 2]
  if (!numeric(p)) return "no program figure in round " i
  if (p + 0 < 0) return "negative program figure in round " i
  if (kind == "ratio") {
    if (p + 0 == 0) return "program figure 0 in round " i
    if (!numeric(b)) return "no baseline figure in round " i
    if (b + 0 <= 0) return "baseline figure " (b + 0) " in round " i
  }
  if (kind == "diff") {
    if (!numeric(b)) return "no baseline figure in round " i
    if (b + 0 < 0) return "negative baseline figure in round " i
  }
  return ""
}
{
  m = $1
  if (!(m in count)) {
    order[++metrics] = m
    unit[m] = $2
    target[m] = $3
  }
  i = ++count[m]
  raw[m, i, 1] = $4
  raw[m, i, 2] = $5
  raw[m, i, 3] = $6
  # What a failed round measured is not set beside the other rounds.
  if ($6 != "") next
  if (numeric($4)) cell[m, i, 1] = $4 + 0
  if (numeric($5)) cell[m, i, 2] = $5 + 0
  if (numeric($4) && numeric($5)) {
    if ($5 + 0 > 0) cell[m, i, 3] = $4 / $5
    cell[m, i, 4] = $4 - $5
  }
}
END {
  # The metric column is as wide as its longest name.
  width = 52
  for (k = 1; k <= metrics; k++)
    if (length(order[k]) > width) width = length(order[k])
  row = "%-" width "s %-8s %-30s %-30s %-26s %s\n"
  printf row, "metric", "unit", "program", "baseline", "ratio (or diff)", "target"
  for (k = 1; k <= metrics; k++) {
    m = order[k]
    kind = target[m] ~ /^ratio<=/ ? "ratio" : target[m] ~ /^diff<=/ ? "diff" : "-"
    p = spread(m, 1, 2)
    b = spread(m, 2, 2)
    # A figure without a target is set beside its baseline as a ratio while every baseline is
    # above 0.
    by_diff = kind == "diff"
    if (kind == "-")
      for (i = 1; i <= count[m]; i++)
        if (!((m, i, 3) in cell)) by_diff = 1
    r = by_diff ? spread(m, 4, 2) : spread(m, 3, 3)
    why = ""
    if (count[m] < rounds) why = (rounds - count[m]) " of " rounds " rounds missing"
    for (i = 1; i <= count[m] && why == ""; i++) why = fault(m, i, kind)
    if (why != "") {
      verdict = (kind == "-" ? "" : target[m] ": ") "FAILED, " why
    } else if (kind == "-") {
      verdict = "-"
    } else {
      limit = substr(target[m], index(target[m], "<=") + 2) + 0
      got = by_diff ? med[4] : med[3]
      verdict = target[m] ": " (got <= limit ? "holds" : "MISSED")
    }
    printf row, m, unit[m], p, b, r, verdict
  }
}
