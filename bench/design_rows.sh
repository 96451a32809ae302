# Tables of designs for the batch benchmarks, sourced by bench/csv_batch.sh and
# bench/report_batch.sh.
#
# design_rows ROWS: the worked example's given conditions with f, Bm and ACVmin swept. Row i: f
# runs over 20..200 kHz, Bm over 0.100..0.300 T and ACVmin over 85..94 V, each at its own pace,
# so that neighbouring rows differ and the numbers take their usual lengths.
design_rows() {
    awk -v rows="$1" 'BEGIN {
        print "ACVmin,ACVmax,Vo,Io,efficiency,f,Vf,Dmax,Bm,Ae"
        for (i = 0; i < rows; i++)
            printf "%d,265,12,5,0.86,%d,0.4,0.5,%.3f,1.19\n",
                85 + int(i / 36381) % 10, 20 + i % 181, 0.1 + int(i / 181) % 201 * 0.001
    }'
}
