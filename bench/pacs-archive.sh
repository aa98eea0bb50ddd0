#!/usr/bin/env bash
# Runs corvista-bench's archive benchmarks (BM_PacsFind, BM_PacsGetSeries) against a real
# Orthanc on loopback, in a network namespace of its own so that the archive is reachable from
# nowhere else. Orthanc is stopped however the run ends.
#   bench/pacs-archive.sh [CORVISTA-BENCH [GOOGLE-BENCHMARK-OPTIONS...]]
# Without options: 10 repetitions, medians only.
set -euo pipefail
bench=$(realpath "${1:-build/release/bench/corvista-bench}")
shift || true
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true)

if [ -z "${CORVISTA_IN_OWN_NETWORK:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then ns=(unshare --net); else ns=(unshare --user --map-root-user --net); fi
  CORVISTA_IN_OWN_NETWORK=1 exec "${ns[@]}" "$0" "$bench" "${options[@]}"
fi

ip link set lo up
work=$(mktemp -d)
orthanc=""
cleanup() {
  [ -n "$orthanc" ] && kill "$orthanc" 2>/dev/null && wait "$orthanc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
cat > "$work/orthanc.json" <<JSON
{
  "Name": "CorvistaBench", "StorageDirectory": "$work/storage", "IndexDirectory": "$work/storage",
  "HttpPort": 8042, "DicomPort": 4242, "DicomAet": "ORTHANC",
  "RemoteAccessAllowed": false, "AuthenticationEnabled": false, "Plugins": [],
  "DicomModalities": { "corvista": { "AET": "CORVISTA", "Host": "127.0.0.1", "Port": 104,
    "AllowEcho": true, "AllowFind": true, "AllowGet": true, "AllowStore": true } },
  "LimitFindResults": 0, "LimitFindInstances": 0
}
JSON
Orthanc "$work/orthanc.json" >"$work/orthanc.log" 2>&1 &
orthanc=$!
for _ in $(seq 100); do
  curl -sf http://127.0.0.1:8042/system >/dev/null 2>&1 && break
  sleep 0.1
done
CORVISTA_BENCH_PACS_NODE=ORTHANC@127.0.0.1:4242 "$bench" --benchmark_filter='BM_Pacs|BM_OpenDicom' "${options[@]}"
