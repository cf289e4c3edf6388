// A row of arrows along a strip, about as large at every zoom. v_uv2 is the place on the strip in world units.
// The arrows sail on an arrow's length a second, in steps on the open sea's ticks, so that the frames between them
// draw no route again.
#pragma time_step 0.2
// The arrows' pictures come at the size of the level that they are read at, and are held without smaller ones.
#pragma without_levels
uniform float _RouteArrows;  // their width in world units

vec4 Shade() {
    float size = _RouteArrows;
    vec2 uv = v_uv2 / size + vec2(0.5, 0.0);
#ifdef _MOVE_ON
    uv.y -= _Time;
#endif
    float arrow = textureLod(_MainTex, vec2(uv.x, fract(uv.y)), 0.0).a * step(abs(uv.x - 0.5), 0.5);
#ifdef _TYPE_FULL
    return v_color * arrow * 0.95;
#else
    return v_color * arrow * 0.5;
#endif
}
