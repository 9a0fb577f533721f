#include "prismatek/collision/library/flat.h"

namespace prismatek {

int C_IntersectSegmentTriangle(float px, float py, float pz, float qx, float qy, float qz, float ax, float ay,
                               float az, float bx, float by, float bz, float cx, float cy, float cz, float* u,
                               float* v, float* w, float* t) {
    using collision::Vector;
    const Vector p(px, py, pz), q(qx, qy, qz), a(ax, ay, az), b(bx, by, bz), c(cx, cy, cz);
    const Vector ab = b - a;
    const Vector ac = c - a;
    const Vector qp = p - q;
    const Vector n = ab.cross(ac);

    // Parallel, or crossing from behind.
    const float den = qp.dot(n);
    if (!(den > 0)) return 0;

    // Bounds are inclusive: a segment through an edge or a corner, or one ending on the
    // triangle, intersects.
    const Vector ap = p - a;
    *t = ap.dot(n);
    if (*t < 0 || *t > den) return 0;
    const Vector e = qp.cross(ap);
    *v = ac.dot(e);
    if (*v < 0 || *v > den) return 0;
    *w = -ab.dot(e);
    if (*w < 0 || *v + *w > den) return 0;

    const float inv = 1 / den;
    *t *= inv;
    *v *= inv;
    *w *= inv;
    *u = 1 - *v - *w;
    return 1;
}

}  // namespace prismatek
