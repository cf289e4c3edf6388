// The open sea: banks and deeps, a swell, and crests that come and go. From far away it draws the land too.
#pragma time_step 0.2
// Every pixel of it is opaque, so nothing need be drawn under it.
#pragma opaque
uniform sampler2D _Chart;  // one pixel a tile, white for land
// The colour of the banks and deeps, which stay where they are, painted once for the whole sea (`SeaDepths`), and
// how the world's x and z reach its pixels: scales, then offsets.
uniform sampler2D _OceanDepths;
uniform vec4 _OceanDepthsPlace;
uniform float _MapZoom;
uniform float ZoomLevelMask[5];  // where each layer of the zoom ends; the islands' sprites end with the fourth
#ifndef _STILL
// What is the same all over the sea comes from its corners, worked out once a draw rather than at every pixel.
flat in vec4 v_waves;  // the swell's and the crests' share of the colour as the camera nears, their times
#endif

const float MAP_SIDE = 12800.0;

#ifndef _STILL
// The swell and the crests need only look random, so a cell's chance is worked out in integers, in fewer steps than
// in floats.
float Chance(vec2 cell) {
    highp uvec2 mixed = uvec2(ivec2(cell)) * uvec2(1597334673u, 3812015801u);
    highp uint chance = (mixed.x ^ mixed.y) * 1597334673u;
    return float(chance >> 8u) * (1.0 / 16777216.0);
}

float Noise(vec2 place) {
    vec2 cell = floor(place);
    vec2 share = smoothstep(0.0, 1.0, fract(place));
    return mix(mix(Chance(cell), Chance(cell + vec2(1, 0)), share.x),
               mix(Chance(cell + vec2(0, 1)), Chance(cell + 1.0), share.x), share.y);
}

// One small wave in each cell of a staggered grid, each with a time of its own.
float Crest(vec2 place) {
    const vec2 CELL = vec2(27.0, 13.0);
    vec2 grid = (place + vec2(v_waves.z, 0.0)) / CELL;
    grid.x += 0.37 * floor(grid.y);
    float chance = Chance(floor(grid));
    vec2 local = (fract(grid) - 0.5 + (vec2(chance, fract(chance * 9.0)) - 0.5) * 0.6) * CELL;
    float life = sin(v_waves.z + chance * 40.0);
    float thickness = 0.42 * life * (1.0 - local.x * local.x / 18.0);
    return max(life, 0.0) * smoothstep(-0.1, 0.15, thickness - abs(local.y - 0.6 * abs(sin(local.x * 0.9))));
}
#endif

vec4 Shade() {
    // Its level of detail named, so that the driver works out no slope of the place between pixels.
    vec3 color = textureLod(_OceanDepths, v_world.xz * _OceanDepthsPlace.xy + _OceanDepthsPlace.zw, 0.0).rgb;

#ifndef _STILL
    // From 900 on neither shows, and the variant for those zooms reads no time: the sea's steps redraw none of it.
    vec2 place = vec2(v_world.z - v_world.x, (v_world.x + v_world.z) * 0.5) * 0.70711;
    float swell = Noise(place * vec2(0.045, 0.16) + vec2(0.06, 0.12) * v_waves.w);
    color += v_waves.x * smoothstep(0.52, 0.6, swell);
    color = mix(color, vec3(1.0), v_waves.y * Crest(place));
#endif

    vec2 chart = v_world.xz / MAP_SIDE;
    float inside = step(max(abs(chart.x - 0.5), abs(chart.y - 0.5)), 0.5);
#ifdef _LAND
    // Only the variant with the land reads the chart: nearer, every pixel would read it to learn that it is sea.
    float land = texture(_Chart, chart).r * inside * step(ZoomLevelMask[3], _MapZoom);
    color = mix(color, vec3(0.55, 0.9, 0.85), smoothstep(0.0, 0.3, land));
    color = mix(color, vec3(0.61, 0.76, 0.34), smoothstep(0.3, 0.6, land));
#endif
    return vec4(color * mix(0.78, 1.0, inside), 1.0);
}
#vertex
uniform float _MapZoom;
#ifndef _STILL
flat out vec4 v_waves;
#endif

void Place(inout vec3 world, inout vec2 uv) {
#ifndef _STILL
    float near = 1.0 - smoothstep(300.0, 900.0, _MapZoom);
    v_waves = vec4(near * 0.022, near * 0.5, _Time * 0.7, _Time);
#endif
}
