// The rule table of the measuring knowledge base, free of the toolkit so
// that a benchmark can build the same table in another library.
#ifndef vlm_tafel_h
#define vlm_tafel_h

// The output set of the rule (i, j) over two inputs of n sets: the middle
// set shifted by i + j, clipped (a PD controller's table).
inline int tafel_set(int i, int j, int n) {
    int k = i + j - (n - 1) / 2;
    return k < 0 ? 0 : k >= n ? n - 1 : k;
}

// Set j of n lies around -1 + j * tafel_abstand(n): triangles peak there,
// ramps rise over one spacing up to there.
inline float tafel_abstand(int n) { return 2.0f / (n - 1); }

#endif
